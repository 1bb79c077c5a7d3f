/*
 * Loads the vocabulary of one language: a code becomes a resource path, the path a text and the
 * text a list of entries. Load runs ResourceFor, the resource read and Parse in that order, and a
 * failure at any of them ends in nullopt. Parse checks each entry while copying it, and the first
 * bad field throws away the entries read so far. Entries keep the order of the file, and two with
 * the same ID are both kept.
 */
#include "game/localization/VocabulariesAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"
#include "engine/scene/Resources.h"
#include "game/localization/LocalizationJson.h"

using namespace qm;
using nlohmann::json;

namespace {

// A missing or null Type means Text. Whole numbers 0 and 1 and the exact names are accepted; 2,
// 1.0, true or "image" fall through to the throw at the end.
VocabularyEntryType ReadType(const json& e, const std::string& where)
{
    auto it = e.find("Type");
    if (it == e.end() || it->is_null()) return VocabularyEntryType::Text;
    if (it->is_number_integer()) {
        const int t = it->get<int>();
        if (t == 0) return VocabularyEntryType::Text;
        if (t == 1) return VocabularyEntryType::Image;
    } else if (it->is_string()) {
        if (*it == "Text") return VocabularyEntryType::Text;
        if (*it == "Image") return VocabularyEntryType::Image;
    }
    throw loc_json::BadField(where + ".Type: expected 0 (Text) or 1 (Image)");
}

} // namespace

// The result is a view into the caller's characters, so it must not outlive them.
// "//Common/LevelText/" becomes "Common/LevelText"; inner slashes stay, and a key of nothing but
// slashes becomes empty.
std::string_view VocabulariesAsset::TrimKey(std::string_view id)
{
    while (!id.empty() && id.front() == '/') id.remove_prefix(1);
    while (!id.empty() && id.back() == '/') id.remove_suffix(1);
    return id;
}

// Accepts 1 to 16 ASCII characters, so "cn" gives "localization/Vocabularies_cn.json". Since "."
// and "/" are refused, a code cannot climb out of the folder. The empty result is how Load learns
// of a bad code.
std::string VocabulariesAsset::ResourceFor(std::string_view code)
{
    if (code.empty() || code.size() > 16) return {};
    for (char c : code) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return {};
    }
    return "localization/Vocabularies_" + std::string(code) + ".json";
}

std::optional<VocabulariesAsset> VocabulariesAsset::Load(std::string_view code)
{
    const std::string resource = ResourceFor(code);
    if (resource.empty()) {
        Log::Error("Localization: \"", code, "\" is not a language code; no vocabulary read");
        return std::nullopt;
    }
    auto text = Resources::ReadText(resource);
    if (!text) return std::nullopt;
    return Parse(*text, resource);
}

std::optional<VocabulariesAsset> VocabulariesAsset::Parse(const std::string& text, const std::string& file)
{
    try {
        // Hand-written files: a key given twice, deep nesting and huge files are refused, not half-read.
        const json root = qm::ParseStrictJson(text);
        loc_json::RequireObject(root, "(root)");
        VocabulariesAsset v;
        v._language = loc_json::RequiredText(root, "_language", "(root)");
        if (v._language.empty()) throw loc_json::BadField("(root)._language: empty");
        const json& entries = loc_json::Array(root, "_vocabularyEntries", "(root)");
        v._vocabularyEntries.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string where = "_vocabularyEntries[" + std::to_string(i) + "]";
            const json& e = entries[i];
            loc_json::RequireObject(e, where);
            VocabularyEntry entry;
            // RequiredText returns a temporary and TrimKey a view into it; the copy into a
            // std::string must happen in this same expression, before the temporary dies. Keeping
            // the view in a local would leave it dangling.
            entry.ID = std::string(TrimKey(loc_json::RequiredText(e, "ID", where)));
            // Tested after trimming, so "/" is refused just like "".
            if (entry.ID.empty()) throw loc_json::BadField(where + ".ID: empty");
            entry.Type = ReadType(e, where);
            entry.Remark = loc_json::Text(e, "Remark", where);
            entry.Language = loc_json::Text(e, "Language", where);
            entry.FontName = loc_json::Text(e, "FontName", where);
            // The key has to be there, but an empty text is accepted. A "|" is stored as written,
            // not turned into a line break here.
            entry.Content = loc_json::RequiredText(e, "Content", where);
            v._vocabularyEntries.push_back(std::move(entry));
        }
        return v;
    } catch (const qm::JsonError& e) {
        Log::Error("Localization: vocabulary ", file, e.where.empty() ? "" : ": at " + e.where, ": ", e.what());
    } catch (const json::exception& e) {
        Log::Error("Localization: vocabulary ", file, " is not valid JSON: ", e.what());
    } catch (const loc_json::BadField& e) {
        Log::Error("Localization: vocabulary ", file, ": ", e.what());
    }
    return std::nullopt;
}
