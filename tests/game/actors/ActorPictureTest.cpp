// The actors as a player sees them: a picture of the stage fixture, made by the
// real `shot` command, shows the hero, the chest and the princess drawn from
// their body parts, each where it stands; the dragon's flame shows only while
// it breathes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/render/Image.h"
#include "support/TempDir.h"

using namespace qm;

namespace {
/// Pixels of the columns [x0, x1) of the picture's lower half near a colour.
int Count(const Image& img, int x0, int x1, int r, int g, int b)
{
    int hit = 0;
    for (int y = img.height / 2; y < img.height; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = img.Pixel(x, y);
            hit += std::abs(p[0] - r) <= 12 && std::abs(p[1] - g) <= 12 && std::abs(p[2] - b) <= 12;
        }
    }
    return hit;
}
} // namespace

TEST(ActorPicture, TheHeroTheChestAndThePrincessAreDrawnWhereTheyStand)
{
    test::TempDir dir;
    const std::string out = dir.Path() + "/stage.png";
    // Mesa's driver unload is reported by leak checkers; our own code's leaks are checked in process.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string cmd = std::string("ASAN_OPTIONS='") + (asan ? asan : "") + ":detect_leaks=0' SDL_AUDIODRIVER=dummy " +
                            QM_BIN_DIR "/quillmoor shot --template '" QM_TEST_FIXTURES "/actors/stage.json' --at 0.9 --size 540x960 --out '" +
                            out + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::string error;
    auto img = Image::LoadPng(out, &error);
    ASSERT_TRUE(img) << error;

    // Left, middle and right thirds: the hero's blue tunic, the chest's wooden planks, the princess's pink dress.
    const struct { const char* what; int r, g, b; } looks[] = {{"tunic", 0x2f, 0x86, 0xc9}, {"wood", 0x9a, 0x5a, 0x2a}, {"dress", 0xf0, 0x6e, 0xa8}};
    const int w = img->width;
    for (int third = 0; third < 3; ++third) {
        for (int look = 0; look < 3; ++look) {
            const int n = Count(*img, third * w / 3, (third + 1) * w / 3, looks[look].r, looks[look].g, looks[look].b);
            if (look == third) EXPECT_GT(n, 800) << looks[look].what << " in third " << third;
            else EXPECT_LT(n, 150) << looks[look].what << " strays into third " << third;
        }
    }
}

namespace {
/// Pixels of a box of the picture that look like flame: bright, red to yellow, with little blue.
int FlamePixels(const Image& img, int x0, int y0, int x1, int y1)
{
    int hit = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = img.Pixel(x, y);
            hit += p[0] > 220 && p[1] > 90 && p[2] < 110;
        }
    }
    return hit;
}
} // namespace

TEST(ActorPicture, TheDragonsFlameIsDrawnInFrontOfItsMouthOnlyWhileItBreathes)
{
    test::TempDir dir;
    const char* asan = std::getenv("ASAN_OPTIONS");
    auto shoot = [&](const char* at) -> std::optional<Image> {
        const std::string out = dir.Path() + "/dragon-" + at + ".png";
        const std::string cmd = std::string("ASAN_OPTIONS='") + (asan ? asan : "") + ":detect_leaks=0' SDL_AUDIODRIVER=dummy " +
                                QM_BIN_DIR "/quillmoor shot --template '" QM_TEST_FIXTURES "/actors/dragon.json' --at " + at +
                                " --size 540x960 --out '" + out + "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::string error;
        auto img = Image::LoadPng(out, &error);
        EXPECT_TRUE(img) << error;
        if (!img) return std::nullopt;
        return std::move(*img);
    };
    // The fixture's dragon faces right with its mouth at the picture's middle, a little below it; the
    // box is the first unit of the flame's way (the dragon's own red and yellow stay left of it).
    const auto resting = shoot("0.5"), breathing = shoot("1.6");
    ASSERT_TRUE(resting && breathing);
    const int x0 = 275, x1 = 455, y0 = 530, y1 = 630;
    EXPECT_LT(FlamePixels(*resting, x0, y0, x1, y1), 50) << "no flame while it rests";
    EXPECT_GT(FlamePixels(*breathing, x0, y0, x1, y1), 1500) << "the flame in front of its mouth";
}
