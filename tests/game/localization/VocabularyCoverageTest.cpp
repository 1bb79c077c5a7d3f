// The shipped vocabularies against every key the game can ask for: the key
// constants, key texts written in game code, and key texts in the templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Template.h"
#include "engine/scene/Resources.h"
#include "game/localization/DefaultFontManager.h"
#include "game/localization/LocalizationConfig.h"
#include "game/localization/VocabulariesAsset.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {

// Collects the key-shaped texts found in game sources and JSON templates, and checks that the
// shipped vocabulary of each configured language answers them. UsedKeys joins the two scans; both
// pass their finds through TrimKey, so a key written with or without outer slashes is one entry.
// The fixture points Resources at the source assets before it loads the configuration, then one
// vocabulary per language into the map that the tests compare. Fonts are checked apart, by reading
// the face count from the font file.
const std::string SOURCE_ROOT = fs::path(QM_SOURCE_ASSETS).parent_path().string();
// Exactly two parts, each starting with a capital, with an optional slash at either end.
// "scenes/Game" fails on its small s, but an object path such as "/Panels/GameUI" passes, which is
// why templates need the field check as well.
const std::regex KEY_TEXT(R"(^/?[A-Z][A-Za-z0-9]*/[A-Z][A-Za-z0-9_]*/?$)");

std::string ReadFile(const fs::path& p)
{
    // Binary mode keeps the bytes as stored, which FaceCount needs for a font header. A file that
    // cannot be opened gives an empty string, not an error.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Key texts in C++ source: every string literal that looks like "/Group/Key".
std::set<std::string> KeysInSource(const std::string& text)
{
    std::set<std::string> keys;
    // Works on raw text, so a key-shaped literal inside a comment counts too.
    static const std::regex LITERAL(R"re("([^"\\\n]*)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), LITERAL); it != std::sregex_iterator(); ++it) {
        const std::string s = (*it)[1];
        if (std::regex_match(s, KEY_TEXT)) keys.insert(std::string(VocabulariesAsset::TrimKey(s)));
    }
    return keys;
}

/// Key texts in a template: text fields (not object references) of components that look like "/Group/Key".
void KeysInTemplate(const nlohmann::json& j, const ComponentType* component, std::set<std::string>& keys)
{
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (std::regex_match(s, KEY_TEXT)) keys.insert(std::string(VocabulariesAsset::TrimKey(s)));
    } else if (j.is_array()) {
        for (const auto& e : j) KeysInTemplate(e, component, keys);
    } else if (j.is_object()) {
        // The kind is looked up before the fields are walked, so its place in the object does not
        // matter. The parameter is a copy: the new component holds for this object and what lies
        // below it, until a nested object names its own.
        if (auto t = j.find(COMPONENT_KIND_KEY); t != j.end() && t->is_string()) component = ComponentType::Find(t->get<std::string>());
        for (auto& [name, value] : j.items()) {
            // Outside a component, or for a field the type does not know, f is null and the value
            // is scanned like any other text.
            const FieldInfo* f = component ? component->FindField(name) : nullptr;
            if (f && f->isReference) continue; // "/Panels/GameUI" there names an object
            KeysInTemplate(value, component, keys);
        }
    }
}

std::set<std::string> KeysInTemplateText(const std::string& text)
{
    std::set<std::string> keys;
    KeysInTemplate(nlohmann::json::parse(text), nullptr, keys);
    return keys;
}

/// Every key the game can look up, with where it was found.
std::map<std::string, std::string> UsedKeys()
{
    std::map<std::string, std::string> used;
    for (const auto& e : fs::recursive_directory_iterator(SOURCE_ROOT + "/game")) {
        const auto ext = e.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        for (const std::string& k : KeysInSource(ReadFile(e.path()))) used.emplace(k, e.path().string());
    }
    for (const auto& e : fs::recursive_directory_iterator(QM_SOURCE_ASSETS)) {
        if (e.path().extension() != ".json" || e.path().parent_path().filename() == "localization") continue;
        for (const std::string& k : KeysInTemplateText(ReadFile(e.path()))) used.emplace(k, e.path().string());
    }
    return used;
}

std::map<std::string, std::string> Texts(const VocabulariesAsset& v)
{
    std::map<std::string, std::string> m;
    // IDs are taken as written while the scanned keys are trimmed, so an ID stored with an outer
    // slash would not be found. Of two entries with one ID the first is kept.
    for (const auto& e : v._vocabularyEntries) m.emplace(e.ID, e.Content);
    return m;
}

/// The format arguments and inline tags a text carries: "{0}", "<sprite=0>".
std::multiset<std::string> Placeholders(const std::string& text)
{
    // The multiset ignores order but counts repeats: "{0} of {1}" equals "{1}: {0}", while a text
    // that uses {0} twice differs from one that uses it once.
    static const std::regex MARK(R"(\{[0-9]+\}|<sprite=[0-9]+>)");
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), MARK); it != std::sregex_iterator(); ++it) out.insert(it->str());
    return out;
}

/// The number of faces in a font file: a collection says it in its header, any other file has one.
int FaceCount(const std::string& file)
{
    const std::string head = ReadFile(file).substr(0, 12);
    // A missing or empty file has 0 faces, so even face 0 fails the caller's less-than check.
    if (head.size() < 12 || head.compare(0, 4, "ttcf") != 0) return head.empty() ? 0 : 1;
    // Where char is signed, a byte from 0x80 up would turn negative and spoil the sum without this
    // cast.
    auto byte = [&](int i) { return static_cast<unsigned char>(head[static_cast<std::size_t>(i)]); };
    // The count is stored big-endian in bytes 8 to 11: 0, 0, 0, 3 gives 3.
    return (byte(8) << 24) | (byte(9) << 16) | (byte(10) << 8) | byte(11);
}

class ShippedVocabularies : public testing::Test {
protected:
    void SetUp() override
    {
        Resources::SetRoots({QM_SOURCE_ASSETS});
        auto c = LocalizationConfig::Load();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests may rely
        // on every configured language being loaded.
        ASSERT_TRUE(c);
        config = *c;
        for (const LanguageInfo& l : config._languageSettings) {
            auto v = VocabulariesAsset::Load(l.Language);
            ASSERT_TRUE(v) << "no vocabulary for " << l.Language;
            EXPECT_EQ(v->_language, l.Language);
            texts[l.Language] = Texts(*v);
        }
    }
    void TearDown() override { Resources::SetRoots({QM_GENERATED_ASSETS, QM_SOURCE_ASSETS}); }

    LocalizationConfig config;
    std::map<std::string, std::map<std::string, std::string>> texts;
};

TEST_F(ShippedVocabularies, TheTenLanguagesAreConfiguredWithTheirOwnNames)
{
    std::vector<std::string> codes;
    for (const LanguageInfo& l : config._languageSettings) {
        codes.push_back(l.Language);
        EXPECT_FALSE(l.DisplayName.empty()) << l.Language;
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "vi", "es", "gm", "ita", "jp", "kr", "ru", "in", "cn"}));
}

TEST_F(ShippedVocabularies, EveryKeyTheGameUsesHasATextInEveryLanguage)
{
    const auto used = UsedKeys();
    // Without these two known keys, a scan that found nothing would let the loops below pass with
    // nothing to check.
    ASSERT_TRUE(used.contains("Common/LevelText")) << "the scan found the key constants";
    ASSERT_TRUE(used.contains("Rate/ThankForReviewText"));
    for (const auto& [lang, vocab] : texts) {
        for (const auto& [key, where] : used) {
            auto it = vocab.find(key);
            if (it == vocab.end()) {
                ADD_FAILURE() << "Vocabularies_" << lang << ".json lacks " << key << " (used in " << where << ")";
            } else if (it->second.empty()) {
                ADD_FAILURE() << "Vocabularies_" << lang << ".json has an empty text for " << key;
            }
        }
    }
}

TEST_F(ShippedVocabularies, EveryLanguageHasTheEnglishKeysWithTheSameFormatArgumentsAndTags)
{
    const auto& english = texts.at("en");
    for (const auto& [lang, vocab] : texts) {
        for (const auto& [key, text] : vocab) {
            EXPECT_FALSE(text.empty()) << lang << " " << key;
            auto en = english.find(key);
            if (en == english.end()) {
                ADD_FAILURE() << lang << " has " << key << ", which English lacks";
                continue;
            }
            EXPECT_EQ(Placeholders(text), Placeholders(en->second)) << lang << " " << key << ": " << text;
        }
        // The loop has looked up each key in English, so equal sizes mean equal sets. A language
        // that merely lacks a key passes the loop and is caught here.
        EXPECT_EQ(vocab.size(), english.size()) << lang;
    }
}

TEST_F(ShippedVocabularies, EveryLanguageHasADefaultFontWhoseFileHoldsItsFace)
{
    DefaultFontManager fonts(config._allFonts, config._languageSettings);
    fonts.Init();
    for (const LanguageInfo& l : config._languageSettings) {
        const FontAsset* f = fonts.GetLanguageDefaultFont(l.Language);
        ASSERT_TRUE(f) << l.Language;
        // Faces count from 0: a plain font file has one face and so admits only face 0.
        EXPECT_LT(f->Face, FaceCount(f->File)) << l.Language << ": " << f->File;
    }
    EXPECT_EQ(fonts.GetLanguageDefaultFont("jp")->Face, 0);
    EXPECT_EQ(fonts.GetLanguageDefaultFont("kr")->Face, 1);
    EXPECT_EQ(fonts.GetLanguageDefaultFont("cn")->Face, 2);
}

// The scans themselves, on small samples: what they must catch and what they must leave alone.
TEST(KeyScan, FindsKeyTextsInCodeAndTemplateTextFieldsButNotObjectReferences)
{
    EXPECT_EQ(KeysInSource(R"(Localization::GetEntry(nullptr, "/Shop/BuyText", ""); Log::Info("SET UP GAME ");
        Resources::LoadTemplate("scenes/Game"); auto k = "Result/LiveInText/";)"),
              (std::set<std::string>{"Result/LiveInText", "Shop/BuyText"}));
    // Controller's "loading" field is an object reference; "comment" is plain text that looks like a key.
    EXPECT_EQ(KeysInTemplateText(R"({"name": "S", "comment": "/Hud/TitleText", "children": [
        {"name": "C", "components": [{"$type": "Controller", "loading": "/Panels/Loading", "isTest": false}]},
        {"name": "L", "components": [{"$type": "SomeLabel", "_id": "Common/Mode0", "list": ["/Common/Mode1"]}]}]})"),
              (std::set<std::string>{"Common/Mode0", "Common/Mode1", "Hud/TitleText"}));
}

} // namespace
