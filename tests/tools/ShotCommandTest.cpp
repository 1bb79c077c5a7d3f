// The `shot` and `play` commands, run as the real executable.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/Image.h"
#include "engine/store/PrefStore.h"
#include "support/Process.h"
#include "support/TempDir.h"

using namespace qm;
using qm::test::Lines;
using qm::test::ProcessResult;
using qm::test::Quillmoor;

namespace {
// Counts pixels of a box (fractions of the picture) near a colour.
double Share(const Image& img, double x0, double y0, double x1, double y1, int r, int g, int b, int tol)
{
    int hit = 0, all = 0;
    // The box is cut to whole pixels, with the far edge left out: 0.16 to 0.46 of a 540-wide
    // picture covers columns 86 to 247.
    for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y) {
        for (int x = static_cast<int>(x0 * img.width); x < static_cast<int>(x1 * img.width); ++x) {
            const std::uint8_t* p = img.Pixel(x, y);
            ++all;
            // Each channel must be within `tol` by itself; a pixel close in two channels and far
            // off in the third is not a hit.
            hit += std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol;
        }
    }
    // A box too small to hold a pixel counts as 0, so the "greater than" checks fail on it instead
    // of dividing by zero.
    return all ? static_cast<double>(hit) / all : 0;
}
} // namespace

TEST(ShotCommand, TheDemoSceneShowsLiquidBodiesWithEdgesAndText)
{
    test::TempDir dir;
    const std::string png = dir.File("demo.png");
    const ProcessResult r = Quillmoor("shot --template scenes/RenderDemo --at 0.1 --size 540x960 --out " + png, "LP_NUM_THREADS=2");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string error;
    auto img = Image::LoadPng(png, &error);
    ASSERT_TRUE(img) << error;
    ASSERT_EQ(img->width, 540);
    ASSERT_EQ(img->height, 960);

    // The heaps: continuous fill inside each chamber, not dots on the background.
    EXPECT_GT(Share(*img, 0.16, 0.62, 0.46, 0.80, 0, 112, 255, 20), 0.95) << "water fill";
    EXPECT_GT(Share(*img, 0.62, 0.74, 0.84, 0.80, 255, 163, 36, 20), 0.95) << "lava fill";
    // Edge bands just outside the fills, in each liquid's stroke colour.
    EXPECT_GT(Share(*img, 0.10, 0.53, 0.52, 0.86, 143, 216, 255, 40), 0.005) << "water edge";
    EXPECT_GT(Share(*img, 0.56, 0.69, 0.90, 0.86, 201, 56, 12, 40), 0.005) << "lava edge";
    // The label: white ink over the dark background in the top quarter, line after line.
    for (int line = 0; line < 6; ++line) {
        const double top = 0.045 + line * 0.043;
        EXPECT_GT(Share(*img, 0.1, top, 0.9, top + 0.03, 255, 255, 255, 30), 0.02) << "text line " << line;
    }
    EXPECT_GT(Share(*img, 0.0, 0.35, 1.0, 0.42, 0x1d, 0x23, 0x30, 4), 0.5) << "background between";
}

// Each request is wrong in one way, and the message must name that fault. Exit 2 stands for a
// request that is wrong in itself; exit 1, in the tests below, is for a well-formed one that fails
// while being carried out.
TEST(ShotCommand, BadArgumentsGiveOneLineThatSaysWhatIsWrongAndExitTwo)
{
    test::TempDir dir;
    const std::string out = " --out " + dir.File("x.png");
    const std::string demo = "shot --template scenes/RenderDemo";
    // `says` is looked for anywhere in the error line, so text around it may change without
    // breaking the test.
    const struct { std::string args, says; } cases[] = {
        {"shot" + out, "shot needs --template PATH, --level N or --screen NAME"},
        {demo, "shot needs --out FILE.png"},
        {"shot --template scenes/NoSuchScene" + out, "no template 'scenes/NoSuchScene'"},
        {demo + " --at soon" + out, "option --at wants seconds"},
        {demo + " --size 12x" + out, "option --size wants WIDTHxHEIGHT"},
        {demo + " --at -1" + out, "option --at wants seconds"},
        {demo + " --frobnicate" + out, "unknown option '--frobnicate'"},
        {demo + " --at verdict" + out, "--at verdict pictures levels only"},
        {"shot --mode Block --level 0" + out, "level 0 is not in mode Block"},
        {"shot --level 1 --at verdict+soon" + out, "option --at wants seconds"},
        {"shot --level 1 --at verdict --seconds inf" + out, "--seconds needs a finite number"},
        {demo + " --at 1 --at 2" + out, "option --at is given twice"},
    };
    for (const auto& c : cases) {
        const ProcessResult r = Quillmoor(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        // The count keeps a usage text or a second complaint from following the message.
        EXPECT_EQ(Lines(r.err), 1) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    }
}

TEST(ShotCommand, ALevelIsPicturedThroughTheGameAfterItsVerdictAndAMissingVerdictIsAnError)
{
    test::TempDir dir;
    const std::string png = dir.File("level.png");
    const std::string level = " --mode Block --level 1 --template " QM_TEST_FIXTURES "/levels/win_after_2s.json";
    // The picture is taken half a second after the verdict, a moment the command has to find by
    // playing the level.
    const ProcessResult won = Quillmoor("shot" + level + " --at verdict+0.5 --size 270x480 --out " + png, "LP_NUM_THREADS=2");
    ASSERT_EQ(won.exitCode, 0) << won.err;
    std::string error;
    auto img = Image::LoadPng(png, &error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width, 270);
    // The picture behind the level, not a black nothing: the level is seen through the game scene.
    EXPECT_LT(Share(*img, 0.0, 0.4, 1.0, 0.6, 0x00, 0x00, 0x00, 24), 0.1);
    // This colour is the empty camera backdrop. If the background were not drawn, it would fill
    // most of the strip and still pass the check for black above.
    EXPECT_LT(Share(*img, 0.0, 0.4, 1.0, 0.6, 0x1d, 0x24, 0x30, 6), 0.5) << "the main-mode background covers the camera's backdrop";

    // The fixture wins at about 2 s, so a limit of 1 s ends the play with nothing decided. The
    // request itself is valid, hence exit 1 and not 2.
    const ProcessResult undecided = Quillmoor("shot" + level + " --seconds 1 --at verdict --out " + dir.File("none.png"));
    EXPECT_EQ(undecided.exitCode, 1);
    EXPECT_NE(undecided.err.find("no verdict"), std::string::npos) << undecided.err;
}

TEST(ShotCommand, AnUnwritablePictureIsAnErrorNotASuccess)
{
    // The folder does not exist, so the failure comes when the file is written, after the
    // arguments have been accepted.
    const ProcessResult r = Quillmoor("shot --template scenes/RenderDemo --size 90x160 --out /nonexistent/dir/x.png", "LP_NUM_THREADS=2");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

TEST(PlayCommand, WithoutADisplayItSaysSoInOneLine)
{
    test::TempDir dir;
    // `env -u` removes both display variables, whatever the machine running the tests has set, so
    // that the outcome does not depend on a desktop being there.
    const ProcessResult r = Quillmoor("--data-dir " + dir.Path() + " play --frames 120", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=");
    // Only failure is required here; the exact exit code is left open.
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("display"), std::string::npos) << r.err;
}

TEST(PlayCommand, DrawsFramesInAnOffscreenWindow)
{
    test::TempDir dir;
    // SDL's offscreen driver gives the game a window without a display, so this runs on a headless
    // machine.
    const ProcessResult r = Quillmoor("--data-dir " + dir.Path() + " play --frames 3", "SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/prefs.db")) << "the game opened the record it was given";
}

// The window's real size reaches the game from the first frame: low graphics halves it, and the
// log says by how much (never "0x0").
TEST(PlayCommand, LowGraphicsHalvesTheRealScreenSize)
{
    test::TempDir dir;
    {
        // The store lives in its own block so that it is closed before the program opens the same
        // file.
        PrefStore store(dir.Path() + "/prefs.db");
        store.SetInt("LowSettings", 1);
        store.SetInt("FirstSettings", 1);
    }
    // With low graphics on, 540x960 must come out as 270x480, the figure looked for in the log.
    const ProcessResult r = Quillmoor("--data-dir " + dir.Path() + " play --size 540x960 --frames 240", "SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream log(dir.Path() + "/quillmoor.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // On failure only the first 2000 characters of the log are printed, to keep the report
    // readable.
    EXPECT_NE(text.find("resolution 270x480"), std::string::npos) << text.substr(0, 2000);
}

// A wide window and a tall phone are filled edge to edge: the level's scenery where the bars were.
TEST(ShotCommand, EveryShapeIsFilledWithoutBlackBars)
{
    for (const char* size : {"480x270", "270x630"}) {
        test::TempDir dir;
        const std::string png = dir.File("level.png");
        const ProcessResult r = Quillmoor(std::string("shot --mode Block --level 3 --at 0.5 --size ") + size + " --out " + png, "LP_NUM_THREADS=2");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::string error;
        auto img = Image::LoadPng(png, &error);
        ASSERT_TRUE(img) << error;
        // Each edge strip, 3 % of the picture deep: hardly a black pixel in it.
        EXPECT_LT(Share(*img, 0, 0, 0.03, 1, 0, 0, 0, 12), 0.05) << size << ": left";
        EXPECT_LT(Share(*img, 0.97, 0, 1, 1, 0, 0, 0, 12), 0.05) << size << ": right";
        EXPECT_LT(Share(*img, 0, 0, 1, 0.03, 0, 0, 0, 12), 0.05) << size << ": top";
        EXPECT_LT(Share(*img, 0, 0.97, 1, 1, 0, 0, 0, 12), 0.05) << size << ": bottom";
    }
}

// The window comes back at the size the player left it, kept with their settings; a stored size
// that cannot be a window here opens the default one instead (and is replaced by it).
TEST(PlayCommand, TheWindowRemembersItsSizeAndABadOneFallsBackToTheDefault)
{
    const struct {
        int width, height; // stored before the game starts (0 × 0: nothing stored)
        int expectWidth, expectHeight;
    } rows[] = {
        {0, 0, 540, 960},
        {640, 720, 640, 720},
        {-5, 100, 540, 960},
        {100, 90, 540, 960},       // too small to play in
        {20000, 20000, 540, 960},  // larger than any display
    };
    for (const auto& row : rows) {
        test::TempDir dir;
        if (row.width || row.height) {
            PrefStore store(dir.Path() + "/prefs.db");
            store.SetInt("WindowWidth", row.width);
            store.SetInt("WindowHeight", row.height);
        }
        const ProcessResult r = Quillmoor("--data-dir " + dir.Path() + " play --frames 3", "SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        PrefStore store(dir.Path() + "/prefs.db");
        EXPECT_EQ(store.GetInt("WindowWidth", 0), row.expectWidth) << row.width << "x" << row.height;
        EXPECT_EQ(store.GetInt("WindowHeight", 0), row.expectHeight) << row.width << "x" << row.height;
    }
    // The safe-area setting is kept too; a bad one is a usage error.
    test::TempDir dir;
    ASSERT_EQ(Quillmoor("--data-dir " + dir.Path() + " play --safe-area 90,60 --frames 2", "SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2").exitCode, 0);
    EXPECT_EQ(PrefStore(dir.Path() + "/prefs.db").GetString("SafeArea", ""), "90,60,0,0");
    const ProcessResult bad = Quillmoor("--data-dir " + dir.Path() + " play --safe-area 90 --frames 2", "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(Lines(bad.err), 1) << bad.err;
}

// Checks the dialog at a few fixed pixels, then compares two languages with each other, so no
// reference picture of the text is needed. The pixel positions hold only for the 270x480 size
// asked for.
TEST(ShotCommand, TheMessageDialogIsPicturedInTheLanguageAskedForAndUnknownScreensAreErrors)
{
    test::TempDir dir;
    const std::string png = dir.File("message.png");
    const ProcessResult r = Quillmoor("shot --screen message --lang jp --size 270x480 --out " + png, "LP_NUM_THREADS=2");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string error;
    auto img = Image::LoadPng(png, &error);
    ASSERT_TRUE(img) << error;
    // The board's parchment beside the message, and the dimmed game below the board.
    const std::uint8_t* inside = img->Pixel(50, 240);
    // High red and green with limited blue describe a warm, light tone; pure white would fail on
    // blue.
    EXPECT_GT(inside[0], 230);
    EXPECT_GT(inside[1], 200);
    EXPECT_LT(inside[2], 215);
    const std::uint8_t* dimmed = img->Pixel(135, 420);
    // The three channels add up to less than 120, an average below 40 each, so an undimmed game
    // behind the board would be noticed.
    EXPECT_LT(dimmed[0] + dimmed[1] + dimmed[2], 120);

    // The same dialog in English: the board is the same, its words are not.
    const std::string enPng = dir.File("message-en.png");
    const ProcessResult en = Quillmoor("shot --screen message --lang en --size 270x480 --out " + enPng, "LP_NUM_THREADS=2");
    ASSERT_EQ(en.exitCode, 0) << en.err;
    auto english = Image::LoadPng(enPng, &error);
    ASSERT_TRUE(english) << error;
    // The box holds 230 by 200 pixels, 46,000 in all, so more than 460 of them must differ
    // clearly.
    int differ = 0, all = 0;
    for (int y = 120; y < 320; ++y) {
        for (int x = 20; x < 250; ++x) {
            const std::uint8_t* a = img->Pixel(x, y);
            const std::uint8_t* b = english->Pixel(x, y);
            ++all;
            // The channel differences are added up and must exceed 90, which leaves out slight
            // shading differences between the two runs.
            differ += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 90;
        }
    }
    EXPECT_GT(static_cast<double>(differ) / all, 0.01) << "the Japanese words differ from the English ones";
    // One pixel beside the words is compared in red only, allowing a difference below 8: the text
    // should change and the board should not.
    EXPECT_EQ(std::abs(img->Pixel(50, 240)[0] - english->Pixel(50, 240)[0]) < 8, true) << "on the same parchment";

    // The first names a screen that is not offered; the second asks for a screen and a level at
    // once.
    for (const std::string& bad : {"shot --screen shop --out " + png, "shot --screen message --level 3 --out " + png}) {
        const ProcessResult e = Quillmoor(bad);
        EXPECT_EQ(e.exitCode, 2) << bad;
        EXPECT_EQ(Lines(e.err), 1) << bad << ": " << e.err;
    }
    // An unknown language exits with 1, unlike the two requests above, which exit with 2.
    const ProcessResult french = Quillmoor("shot --screen message --lang fr --out " + png);
    EXPECT_EQ(french.exitCode, 1);
    EXPECT_NE(french.err.find("no language 'fr'"), std::string::npos) << french.err;
}
