/*
 * Runs the boot scene frame by frame until the game scene has replaced it, recording the label and
 * the bar on the way, then checks that the home screen is up and the captured log holds no
 * unexpected error. The other tests cover the loader's font: a table of language codes tried on
 * the static lookup, and a real load with the language preference written first, which then asks
 * the shared glyph cache whether that font is open.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/GlyphCache.h"
#include "engine/scene/Resources.h"
#include "engine/store/PrefStore.h"
#include "game/core/Controller.h"
#include "game/core/GameLoader.h"
#include "game/ui/Home.h"
#include "game/ui/MenuController.h"
#include "support/GameFixture.h"

using namespace qm;
using Boot = test::GameFixture;

TEST_F(Boot, BootSceneLoadsTheGameSceneAfterItsBarAndReachesTheHomeScreenWithoutErrors)
{
    Log::Capture(true);
    scene->LoadScene(*Resources::LoadTemplate("scenes/Boot"));
    GameLoader* loader = scene->FindComponent<GameLoader>();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->label && loader->barFill) << "the boot scene shows its text and bar";
    std::vector<std::string> texts;
    float lastFill = 0;
    double activatedAt = -1;
    // A loader that never finishes ends the loop after 480 frames, and activatedAt, still -1, then
    // fails the 2.4 s check instead of hanging the run.
    for (int i = 0; i < 60 * 8 && activatedAt < 0; ++i) {
        scene->Frame(1.0f / 60);
        // Searched for again each frame, because the loader goes with its scene and the pointer
        // must not be used after that.
        if (scene->FindComponent<GameLoader>()) {
            // What the screen shows: the label's text and the width of the bar's fill.
            const std::string shown = loader->label->text;
            // Only changes are stored, so texts[3] is three dots and texts[5] a single one: the
            // dots have started over.
            if (texts.empty() || texts.back() != shown) texts.push_back(shown);
            const float fill = loader->barFill->size.x / loader->barWidth;
            EXPECT_GE(fill, lastFill) << "the bar never goes back";
            lastFill = fill;
        } else {
            activatedAt = scene->clock().time;
        }
    }
    EXPECT_GE(activatedAt, 2.4) << "the boot screen shows for at least 2.4 s";
    EXPECT_LT(activatedAt, 3.0);
    EXPECT_FLOAT_EQ(lastFill, 1.0f);
    ASSERT_GE(texts.size(), 6u);
    EXPECT_EQ(texts[0], "LOADING");
    EXPECT_EQ(texts[3], "LOADING...");
    EXPECT_EQ(texts[5], "LOADING.");

    RunSeconds(2.0f);
    ASSERT_NE(Controller::Instance, nullptr);
    EXPECT_TRUE(Controller::Instance->isReady);
    EXPECT_TRUE(MenuController::Instance->HomeShown());
    std::istringstream lines(Log::Captured());
    for (std::string line; std::getline(lines, line);) {
        // The first-run "IQ" estimate is written at error level on purpose; nothing else may be.
        if (line.rfind("ERROR: ", 0) == 0) {
            EXPECT_EQ(line.rfind("ERROR: IQ: ", 0), 0u) << line;
        }
    }
    Log::Capture(false);
}

TEST(GameLoaderFonts, LanguagesThatNeedAnotherFontPreloadIt)
{
    // Both flags false means that an empty font name is expected, as for "en" and "es".
    const struct { const char* lang; bool cjk; bool other; } cases[] = {
        {"en", false, false}, {"vi", false, true}, {"jp", true, false}, {"kr", true, false}, {"ru", false, true}, {"in", false, true}, {"es", false, false}};
    for (auto& c : cases) {
        const std::string f = GameLoader::FontForLanguage(c.lang);
        EXPECT_EQ(f.find("CJK") != std::string::npos, c.cjk) << c.lang;
        EXPECT_EQ(!f.empty() && f.find("CJK") == std::string::npos, c.other) << c.lang;
    }
}

TEST_F(Boot, TheLoadingScreenOpensTheFontOfThePlayersLanguage)
{
    Prefs::SetString("Language", "in");
    scene->LoadScene(*Resources::LoadTemplate("scenes/Boot"));
    // Half a second is well inside the boot screen's 2.4 s, so the font has to open during
    // loading.
    RunSeconds(0.5f);
    EXPECT_TRUE(GlyphCache::Shared().IsOpen(GameLoader::FontForLanguage("in"))) << "Devanagari waits for the first Hindi screen";
}
