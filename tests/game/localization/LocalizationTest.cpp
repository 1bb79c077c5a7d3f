/*
 * Runs the localization service against a throwaway set of preferences, assets, device locale and
 * log, and checks look-ups, language switches, fallbacks, persistence and the first-run choice.
 * The fixture points these process-wide services at its own data, and Start then writes the
 * configuration and vocabularies and creates the scene. A test sets its preferences before the
 * first static Localization call, because that call brings up the service and settles the starting
 * language. A language whose texts cannot be loaded falls back to English, so many tests look for
 * "LEVEL" together with a logged reason.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefStore.h"
#include "game/localization/ILocalizedLabel.h"
#include "game/localization/Localization.h"
#include "game/localization/SystemLocale.h"
#include "support/TempDir.h"

using namespace qm;

namespace {

// Stands in for a text label: a look-up that is given a label also hands it the current language's
// font name, which is kept here.
struct FakeLabel : ILocalizedLabel {
    // Starts as a name no font in the configuration has, so a label that was never told its font
    // is easy to spot.
    std::string font = "unset";
    void SetFont(const std::string& fontName) override { font = fontName; }
};

// Two real languages and a configured one that has neither vocabulary nor font.
constexpr const char* CONFIG = R"({
  "_languageSettings": [
    {"Language": "en", "DisplayName": "English", "DefaultFontName": "Latin"},
    {"Language": "jp", "DisplayName": "日本語", "DefaultFontName": "Jp"},
    {"Language": "xx", "DisplayName": "Nowhere", "DefaultFontName": "Missing"}
  ],
  "_allFonts": [
    {"Name": "Latin", "File": "fonts/latin.ttf"},
    {"Name": "Jp", "File": "fonts/cjk.ttc", "Face": 2}
  ]
})";

// A "|" in Content stands for a line break, so "first|second|third" is read back as three lines.
constexpr const char* VOCAB_EN = R"({"_language": "en", "_vocabularyEntries": [
    {"ID": "Common/LevelText", "Type": 0, "Content": "LEVEL"},
    {"ID": "Message/Two", "Type": 0, "Content": "first|second|third"}]})";

// Shares only Common/LevelText with the English file; its "|" shows the line break in a text that
// is not ASCII.
constexpr const char* VOCAB_JP = R"({"_language": "jp", "_vocabularyEntries": [
    {"ID": "Common/LevelText", "Type": 0, "Content": "第|レベル"}]})";

// Preferences, asset roots, locale provider and log capture are shared by the whole process, so
// whatever SetUp redirects TearDown has to put back, or later tests would read this fixture's
// data.
class LocalizationService : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own empty database in a temporary folder, so no stored language
        // carries over from another test.
        PrefStore::SetMain(std::make_unique<PrefStore>(data.File("prefs.db")));
        Prefs::SetInt("FirstLang", 1); // the first-run choice has its own tests
        Resources::SetRoots({assets.Path()});
        // The provider reads the member when it is called, so a test may still change deviceLocale
        // up to the moment the service asks. It captures this, so it must be removed before the
        // fixture goes away.
        SystemLocale::SetProvider([this] { return deviceLocale; });
        Log::Capture(true);
        // Placeholder content is enough, because the tests compare only font names, faces and
        // paths.
        assets.Write("fonts/latin.ttf", "font");
        assets.Write("fonts/cjk.ttc", "font");
    }
    void TearDown() override
    {
        // The scene goes first, while its service can still reach the preferences, roots and
        // locale it was started with.
        scene.reset();
        Log::Capture(false);
        SystemLocale::SetProvider({});
        Resources::SetRoots({QM_GENERATED_ASSETS, QM_SOURCE_ASSETS});
        // Dropped before the temporary folder that holds the database file, which lives until the
        // fixture's members are destroyed.
        PrefStore::SetMain(nullptr);
    }
    /// The standard fixture data, then a scene.
    void Start(bool withJapanese = true)
    {
        // The files are in place before the scene exists. A test that needs a different vocabulary
        // overwrites it after this call, since Start would replace it again.
        assets.Write("localization/LocalizationConfig.json", CONFIG);
        assets.Write("localization/Vocabularies_en.json", VOCAB_EN);
        if (withJapanese) assets.Write("localization/Vocabularies_jp.json", VOCAB_JP);
        scene = std::make_unique<Scene>();
    }
    // Looks a text up without a label, so no font is handed out. Every call goes through the
    // static entry point and brings up the service if there is none yet.
    static std::string Text(std::string_view id, std::string_view def = {})
    {
        return Localization::GetEntry(nullptr, id, def).Content;
    }

    test::TempDir data;
    test::TempDir assets;
    // A locale that maps to English, for tests that do not care about the device.
    std::string deviceLocale = "en_US.UTF-8";
    // Empty until Start or the test itself creates it. Declared last, so it would also be
    // destroyed before the folders it reads from.
    std::unique_ptr<Scene> scene;
};

// Any number of slashes is trimmed at both ends, but those inside the key and its letter case
// count. The returned ID is the trimmed key on a hit and empty when the default was used, which
// tells a missing key from a text that equals the default.
TEST_F(LocalizationService, KeysMatchWithOrWithoutSlashesAtEitherEndAndMissingKeysGiveTheDefault)
{
    Start();
    const struct {
        const char* id;
        const char* def;
        const char* content;
        const char* answeringId;
    } cases[] = {
        {"/Common/LevelText", "", "LEVEL", "Common/LevelText"},
        {"Common/LevelText", "", "LEVEL", "Common/LevelText"},
        {"Common/LevelText/", "", "LEVEL", "Common/LevelText"},
        {"//Common/LevelText//", "", "LEVEL", "Common/LevelText"},
        {"/Message/Two", "", "first\nsecond\nthird", "Message/Two"},
        {"/Common/NotThere", "fallback", "fallback", ""},
        {"common/leveltext", "case matters", "case matters", ""},
        {"/", "", "", ""},
    };
    for (const auto& c : cases) {
        const RuntimeVocabularyEntry e = Localization::GetEntry(nullptr, c.id, c.def);
        EXPECT_EQ(e.Content, c.content) << c.id;
        EXPECT_EQ(e.ID, c.answeringId) << c.id;
    }
    EXPECT_EQ(Log::Captured().find("NotThere"), std::string::npos) << "a missing key is not logged";
}

TEST_F(LocalizationService, StoredJapaneseAnswersTheFirstLookUpWithItsLineBreakAndFont)
{
    Prefs::SetString("Language", "jp");
    Start();
    FakeLabel label;
    // This one call starts the service, loads the stored language, and gives the label its font
    // before returning the text.
    EXPECT_EQ(Localization::GetEntry(&label, "/Common/LevelText", "").Content, "第\nレベル");
    EXPECT_EQ(Localization::CurrentLanguage(), "jp");
    EXPECT_EQ(label.font, "Jp");
    const auto font = Localization::CurrentDefaultFont();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->File, assets.Path() + "/fonts/cjk.ttc") << "relative font files resolve below the asset roots";
    EXPECT_EQ(font->Face, 2);
}

// "fr" does not appear in the configuration, so the service begins with the first listed language.
// A listed language without a vocabulary takes another path, through a failed load and the English
// fallback.
TEST_F(LocalizationService, AStoredLanguageThatIsNotConfiguredStartsInTheFirstConfiguredOne)
{
    Prefs::SetString("Language", "fr");
    Start();
    EXPECT_EQ(Text("Common/LevelText"), "LEVEL");
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
}

TEST_F(LocalizationService, EverySwitchCallsEachLiveSubscriberOnceInOrder)
{
    Start();
    std::vector<std::string> calls;
    // Declared ahead of the subscriptions because B captures it by reference: it is still 0 when B
    // subscribes and holds C's token by the time B runs.
    Localization::SwitchToken tokenC = 0;
    // Looks a text up while being told, which shows that the new language is already in force when
    // subscribers are called.
    Localization::AddOnSwitchLanguageDelegate([&] { calls.push_back("A:" + Text("Common/LevelText")); });
    const auto tokenB = Localization::AddOnSwitchLanguageDelegate([&] {
        calls.push_back("B");
        // Unsubscribing a later one and subscribing a new one while being told.
        Localization::RemoveOnSwitchLanguageDelegate(tokenC);
        Localization::AddOnSwitchLanguageDelegate([&] { calls.push_back("late"); });
    });
    tokenC = Localization::AddOnSwitchLanguageDelegate([&] { calls.push_back("C"); });

    Localization::SwitchLanguage("jp");
    // C was removed before its turn and is skipped, while the subscriber added during the round
    // has to wait for the next switch.
    EXPECT_EQ(calls, (std::vector<std::string>{"A:第\nレベル", "B"}));

    calls.clear();
    Localization::RemoveOnSwitchLanguageDelegate(tokenB);
    Localization::SwitchLanguage("jp");
    EXPECT_EQ(calls, (std::vector<std::string>{"A:第\nレベル", "late"})) << "switching to the current language tells again";

    calls.clear();
    Localization::RemoveOnSwitchLanguageDelegate(tokenB); // spent token
    // Zero is never a live token, so removing it changes nothing. Neither this nor the spent token
    // may hit another subscriber: A and "late" both still answer below.
    Localization::RemoveOnSwitchLanguageDelegate(0);
    Localization::SwitchLanguage("en");
    EXPECT_EQ(calls, (std::vector<std::string>{"A:LEVEL", "late"}));
}

// A language whose texts cannot be had (its file missing, a code this version does not ship, a
// broken file) is logged and shows English, in the English font: labels never go blank.
TEST_F(LocalizationService, ALanguageWithoutVocabularyIsLoggedAndShowsEnglish)
{
    // Leaves out the Japanese file, so "jp" is configured but has no texts.
    Start(false);
    EXPECT_EQ(Text("Common/LevelText"), "LEVEL");
    const struct {
        const char* code;
        const char* logged;
    } cases[] = {
        {"jp", "Can not find language [jp]"}, // configured, its file missing
        {"xx", "Can not find language [xx]"},
        {"../localization/Vocabularies_en", "is not a language code"},
    };
    // The log is not cleared between passes, but each message looked for belongs to one case only.
    // Every pass must end in English again, in texts, reported language and font alike.
    for (const auto& c : cases) {
        Localization::SwitchLanguage(c.code);
        EXPECT_NE(Log::Captured().find(c.logged), std::string::npos) << c.code;
        EXPECT_EQ(Text("/Common/LevelText", "default"), "LEVEL") << c.code;
        EXPECT_EQ(Localization::CurrentLanguage(), "en") << c.code;
        EXPECT_EQ(Localization::CurrentDefaultFont()->Name, "Latin") << c.code;
    }
}

// The stored "xx" is configured but has no vocabulary, so startup falls back to English. If the
// subscriber's own look-up started that switch again, the two would call each other without end.
TEST_F(LocalizationService, StartingInALanguageWithoutVocabularyShowsEnglishAndDoesNotLoopThroughSubscribers)
{
    Prefs::SetString("Language", "xx");
    Start();
    int told = 0;
    // A subscriber that looks texts up, as every panel does, while the first look-up switches.
    Localization::AddOnSwitchLanguageDelegate([&] {
        ++told;
        EXPECT_EQ(Text("Common/LevelText", "d"), "LEVEL");
    });
    EXPECT_EQ(Text("Common/LevelText", "d"), "LEVEL");
    EXPECT_EQ(Text("Common/LevelText", "d"), "LEVEL");
    // Settling on English counts as one switch, and neither the nested look-up nor the second one
    // outside causes another.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    // The fallback changes the running language only, so the stored choice takes effect again once
    // its texts can be loaded.
    EXPECT_EQ(Prefs::GetString("Language", ""), "xx") << "the player's choice is not overwritten";
}

TEST_F(LocalizationService, ABadVocabularyFileIsLoggedWithItsFieldAndNoneOfItIsUsed)
{
    // Each text gives "ok" for the key that is looked up, so using any part of a rejected file
    // would show "ok" or "other" instead of "LEVEL". A null text stands for the deeply nested one
    // built below.
    const struct {
        const char* text;
        const char* logged;
    } cases[] = {
        {R"({"_language": "jp", "_vocabularyEntries": [{"ID": "Common/LevelText", "Content": "ok"}, {"ID": "Common/X"}]})",
         "_vocabularyEntries[1].Content: missing"},
        {R"({"_language": "jp", "_vocabularyEntries": [{"ID": "Common/LevelText", "Content": "ok"}, {"ID": "A/B", "Type": 7, "Content": "x"}]})",
         "_vocabularyEntries[1].Type"},
        {R"({"_language": "jp", "_vocabularyEntries": [{"ID": "Common/LevelText", "Content": "ok"})", "not valid JSON"},
        // The second "Content" would silently win.
        {R"({"_language": "jp", "_vocabularyEntries": [{"ID": "Common/LevelText", "Content": "ok", "Content": "other"}]})",
         "at _vocabularyEntries/0/Content"},
        {nullptr, "nesting deeper than 64"},
    };
    // One hundred nested arrays inside an entry, well past the limit of 64 named in the message.
    // The brackets are balanced, so only the depth can be the reason for the refusal.
    const std::string deep = R"({"_language": "jp", "_vocabularyEntries": [{"ID": "Common/LevelText", "Content": "ok", "Remark": )" +
                             std::string(100, '[') + std::string(100, ']') + "}]}";
    for (const auto& c : cases) {
        Start();
        // Replaces the good file that Start has just written, before the switch makes the service
        // read it.
        assets.Write("localization/Vocabularies_jp.json", c.text ? c.text : deep);
        Localization::SwitchLanguage("jp");
        const std::string log = Log::Captured();
        EXPECT_NE(log.find("Vocabularies_jp.json"), std::string::npos) << c.logged;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_EQ(Text("Common/LevelText", "d"), "LEVEL") << c.logged << ": none of it, English instead";
        // Ends this pass's service together with its scene, so the next file is read by a new one.
        scene.reset();
        Log::Capture(true);
    }
}

TEST_F(LocalizationService, WithoutConfigurationEveryLookUpGivesItsDefaultAndTheFaultIsLoggedOnce)
{
    // Created directly, without Start, so the asset root holds the font files but no
    // configuration.
    scene = std::make_unique<Scene>();
    EXPECT_EQ(Text("Common/LevelText", "d"), "d");
    // A different default than before shows that the first answer was not stored for the key.
    EXPECT_EQ(Text("Common/LevelText", "e"), "e");
    const std::string log = Log::Captured();
    EXPECT_NE(log.find("LocalizationConfig.json not found"), std::string::npos);
    const auto first = log.find("Language settings are empty!");
    ASSERT_NE(first, std::string::npos);
    // Searches on from just after the first hit, so a second message from the second look-up would
    // be found.
    EXPECT_EQ(log.find("Language settings are empty!", first + 1), std::string::npos);
}

TEST_F(LocalizationService, TheSceneObjectIsTheOneServiceAndOutlivesSceneLoads)
{
    assets.Write("scenes/Loc.json", R"({"name": "S", "children": [
        {"name": "Localization", "components": [{"$type": "Localization"}]}, {"name": "Other"}]})");
    Start();
    auto scn = Resources::LoadTemplate("scenes/Loc");
    // The object starts out below the scene root "S". The service moves it to the top level, which
    // is why it is found as "Localization" and no longer as "S/Localization".
    scene->LoadScene(*scn);
    scene->RunFor(0.6f); // started and initialised on its own
    SceneObject* service = scene->Find("Localization");
    ASSERT_TRUE(service) << "the service has moved to the top level";
    EXPECT_TRUE(service->IsPersistent());
    EXPECT_FALSE(scene->Find("S/Localization"));

    int told = 0;
    Localization::AddOnSwitchLanguageDelegate([&] { ++told; });
    // The first service survives the load and the newcomer has to give way. Keeping the newer one
    // would lose the subscription made just above.
    scene->LoadScene(*scn); // brings a second service object
    scene->RunFor(0.1f);
    std::vector<SceneObject*> services;
    // Counts over the top-level nodes, where the surviving service lives.
    for (Node* r : scene->Roots()) {
        if (r->object().GetComponent<Localization>()) services.push_back(&r->object());
    }
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(services[0], service);
    Localization::SwitchLanguage("jp");
    // The second load told nobody; only the explicit switch did.
    EXPECT_EQ(told, 1) << "subscriptions live on in the surviving service";
}

TEST_F(LocalizationService, AStaticCallBeforeAnyServiceObjectMakesOneThatOutlivesSceneLoads)
{
    Start();
    // No scene object carries the service here, so this look-up has to create one itself.
    EXPECT_EQ(Text("Common/LevelText"), "LEVEL");
    SceneObject* made = scene->Find("Localization");
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->GetComponent<Localization>());
    EXPECT_TRUE(made->IsPersistent());
}

// ---- first-run language choice ----

struct FirstRunCase {
    // Used as the test's name suffix, so it may contain only letters, digits and underscores.
    const char* name;
    // What the device reports, in any of the forms the table tries: with or without region,
    // encoding or script tag.
    const char* deviceLocale;
    // Zero means the first-run choice is still open, 1 that it has been made.
    int firstLang;                 // stored before the run
    const char* storedLanguage;    // stored before the run, or nullptr
    const char* expectedLanguage;  // "Language" after the run, or nullptr for unset
};

class FirstRun : public LocalizationService, public testing::WithParamInterface<FirstRunCase> {};

// The device language is consulted once. Afterwards the flag is 1 even if no language matched, so
// a later change of the device's locale does not alter the game's language.
TEST_P(FirstRun, DeviceLanguageIsStoredOnlyOnTheFirstRunAndOnlyWhenTheGameHasIt)
{
    const FirstRunCase& c = GetParam();
    // Replaces the 1 that SetUp stored to keep the other tests out of the first-run path.
    Prefs::SetInt("FirstLang", c.firstLang);
    if (c.storedLanguage) Prefs::SetString("Language", c.storedLanguage);
    deviceLocale = c.deviceLocale;
    Start();
    Localization::CurrentLanguage(); // makes and initialises the service
    if (c.expectedLanguage) {
        EXPECT_EQ(Prefs::GetString("Language", "unset"), c.expectedLanguage);
    } else {
        // Checks for the key itself, since a default value could not tell an unset language from a
        // stored one.
        EXPECT_FALSE(Prefs::HasKey("Language"));
    }
    EXPECT_EQ(Prefs::GetInt("FirstLang", 0), 1);
}

// The stored codes are the game's own and often differ from the locale's: "de" gives "gm", "ja"
// gives "jp", and both Chinese scripts give "cn". "KO_KR" shows that letter case is ignored. "vi"
// is stored although the fixture's configuration does not list it, so the choice does not depend
// on that file.
INSTANTIATE_TEST_SUITE_P(
    Localization, FirstRun,
    testing::Values(FirstRunCase{"French", "fr_FR.UTF-8", 0, nullptr, nullptr},
                    FirstRunCase{"TraditionalChinese", "zh_TW.UTF-8", 0, nullptr, "cn"},
                    FirstRunCase{"TraditionalChineseScriptTag", "zh-Hant-HK", 0, nullptr, "cn"},
                    FirstRunCase{"SimplifiedChinese", "zh_CN.UTF-8", 0, nullptr, "cn"},
                    FirstRunCase{"English", "en_GB.UTF-8", 0, nullptr, "en"},
                    FirstRunCase{"Vietnamese", "vi_VN", 0, nullptr, "vi"},
                    FirstRunCase{"Spanish", "es_MX.UTF-8", 0, nullptr, "es"},
                    FirstRunCase{"German", "de_AT.UTF-8@euro", 0, nullptr, "gm"},
                    FirstRunCase{"Italian", "it", 0, nullptr, "ita"},
                    FirstRunCase{"Japanese", "ja_JP.UTF-8", 0, nullptr, "jp"},
                    FirstRunCase{"Korean", "KO_KR", 0, nullptr, "kr"},
                    FirstRunCase{"Russian", "ru_RU.UTF-8", 0, nullptr, "ru"},
                    FirstRunCase{"Indonesian", "id_ID.UTF-8", 0, nullptr, nullptr},
                    FirstRunCase{"Hindi", "hi_IN", 0, nullptr, nullptr},
                    FirstRunCase{"PosixLocale", "C", 0, nullptr, nullptr},
                    FirstRunCase{"Unknown", "", 0, nullptr, nullptr},
                    FirstRunCase{"SecondRunKeepsTheChoice", "ja_JP.UTF-8", 1, "es", "es"},
                    FirstRunCase{"SecondRunStoresNothing", "ru_RU.UTF-8", 1, nullptr, nullptr},
                    FirstRunCase{"LanguagePanelChoseFirst", "ko_KR", 1, "in", "in"}),
    [](const testing::TestParamInfo<FirstRunCase>& p) { return std::string(p.param.name); });

TEST_F(LocalizationService, AFrenchFirstRunReadsInEnglish)
{
    // A missing flag counts as a first run, just like a stored 0.
    Prefs::DeleteKey("FirstLang");
    deviceLocale = "fr_FR.UTF-8";
    Start();
    // No language is stored for a French device, so the service starts in the first configured
    // one, "en".
    EXPECT_EQ(Text("Common/LevelText"), "LEVEL");
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
}

} // namespace
