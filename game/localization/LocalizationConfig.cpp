/*
 * Turns JSON text into a LocalizationConfig, or into nullopt plus a logged error. Load fetches the
 * text and hands it to Parse, which fills a local object through the loc_json accessors; these
 * throw at the first bad field, with its path in the message. Parse catches parser, library and
 * field errors, so a half-filled object is dropped on the way out and the caller gets a complete
 * configuration or none.
 */
#include "game/localization/LocalizationConfig.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"
#include "engine/scene/Resources.h"
#include "game/localization/LocalizationJson.h"

using namespace qm;
using nlohmann::json;

namespace {

// `where` is the path of `j` in the file and prefixes each message: a negative face in the second
// font reads "_allFonts[1].Face: below 0". RequiredText turns a null into an empty text, so Name
// needs its own empty check. A missing Face means 0.
FontAsset ReadFont(const json& j, const std::string& where)
{
    loc_json::RequireObject(j, where);
    FontAsset f;
    f.Name = loc_json::RequiredText(j, "Name", where);
    f.File = loc_json::RequiredText(j, "File", where);
    f.Face = loc_json::Int(j, "Face", where, 0);
    if (f.Name.empty()) throw loc_json::BadField(where + ".Name: empty");
    if (f.Face < 0) throw loc_json::BadField(where + ".Face: below 0");
    return f;
}

} // namespace

std::optional<LocalizationConfig> LocalizationConfig::Load(const std::string& resource)
{
    auto text = Resources::ReadText(resource);
    if (!text) {
        Log::Error("Localization: configuration ", resource, " not found");
        return std::nullopt;
    }
    return Parse(*text, resource);
}

std::optional<LocalizationConfig> LocalizationConfig::Parse(const std::string& text, const std::string& file)
{
    try {
        // Hand-written files: a key given twice, deep nesting and huge files are refused, not half-read.
        const json root = qm::ParseStrictJson(text);
        loc_json::RequireObject(root, "(root)");
        LocalizationConfig c;
        std::set<std::string> codes;
        // Refers into root, or to a static empty array when the key is missing or null, so a file
        // without languages gives an empty list and no error.
        const json& langs = loc_json::Array(root, "_languageSettings", "(root)");
        for (std::size_t i = 0; i < langs.size(); ++i) {
            const std::string where = "_languageSettings[" + std::to_string(i) + "]";
            loc_json::RequireObject(langs[i], where);
            LanguageInfo l;
            l.Language = loc_json::RequiredText(langs[i], "Language", where);
            if (l.Language.empty()) throw loc_json::BadField(where + ".Language: empty");
            // insert gives false in `second` for a code already in the set, so a second "en"
            // refuses the whole file. The comparison is exact: "en" and "EN" are two codes.
            if (!codes.insert(l.Language).second) throw loc_json::BadField(where + ".Language: \"" + l.Language + "\" twice");
            l.DisplayName = loc_json::Text(langs[i], "DisplayName", where);
            l.DefaultFontName = loc_json::Text(langs[i], "DefaultFontName", where);
            if (auto it = langs[i].find("DefaultFont"); it != langs[i].end() && !it->is_null()) {
                l.DefaultFont = ReadFont(*it, where + ".DefaultFont");
            }
            c._languageSettings.push_back(std::move(l));
        }
        const json& fonts = loc_json::Array(root, "_allFonts", "(root)");
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            c._allFonts.push_back(ReadFont(fonts[i], "_allFonts[" + std::to_string(i) + "]"));
        }
        c._customFontManager = loc_json::Text(root, "_customFontManager", "(root)");
        c._customVocabularyManager = loc_json::Text(root, "_customVocabularyManager", "(root)");
        c._customSpriteManager = loc_json::Text(root, "_customSpriteManager", "(root)");
        return c;
    } catch (const qm::JsonError& e) {
        Log::Error("Localization: configuration ", file, e.where.empty() ? "" : ": at " + e.where, ": ", e.what());
    } catch (const json::exception& e) {
        Log::Error("Localization: configuration ", file, " is not valid JSON: ", e.what());
    } catch (const loc_json::BadField& e) {
        Log::Error("Localization: configuration ", file, ": ", e.what());
    }
    return std::nullopt;
}
