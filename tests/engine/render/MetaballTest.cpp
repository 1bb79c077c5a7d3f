/*
 * Draws metaball liquid offscreen and checks pixels and draw call counts: droplets merge, keep an
 * edge band, keep each material's look, leave no trace when moved and show the level behind them.
 * A test places droplets on the liquid layer, calls Draw() for one frame and reads single pixels
 * of the image, or counts them. The level camera draws first and the liquid camera lays its result
 * over that picture, so a black pixel means that no liquid covers the spot. World point (x, y)
 * lands on pixel (45 + 80x, 80 - 80y), with rows counted from the top.
 */
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MetaballPass.h"
#include "engine/render/Sprite.h"

using namespace qm;
using namespace qm::test;

namespace {
constexpr int LIQUID = 4;

// A level camera (black) and a liquid camera with the pass, 80 px per world unit.
class Metaball : public GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        // The two masks are complements: the level camera draws all layers but the liquid one, so
        // droplets never show up as plain sprites.
        AddCamera(1, Rgba::Black(), 0).cullingMask = ~(1u << LIQUID);
        Camera& liquidCam = AddCamera(1, Rgba::Black(), 1);
        liquidCam.cullingMask = 1u << LIQUID;
        // Clearing here would wipe the level that the camera of depth 0 has just drawn.
        liquidCam.clearFlags = CameraClear::Nothing;
        pass = liquidCam.object().AddComponent<MetaballPass>();
        toon = std::make_shared<Material>("toon", "metaball");
        toon->SetStyle("Toon");
        // Fill and edge get pure red and pure green, so that a pixel test can tell them apart from
        // each other and from the black level.
        toon->SetColor("_Color", {1, 0, 0, 1});
        toon->SetColor("_StrokeColor", {0, 1, 0, 1});
        toon->SetFloat("_Cutoff", 0.2f);
        toon->SetFloat("_StrokeWidth", 0.15f);
    }
    SpriteView& Drop(Vec2 pos, const MaterialRef& m, Rgba color = Rgba::White())
    {
        SpriteView& s = AddSprite("sprites/blob", pos, color, LIQUID);
        s.material = m;
        return s;
    }
    int CountNear(const Image& img, int r, int g, int b)
    {
        int n = 0;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) n += Near(At(img, x, y), r, g, b, 40) ? 1 : 0;
        }
        return n;
    }
    MetaballPass* pass = nullptr;
    MaterialRef toon;
};

struct PairCase {
    const char* name;
    // With that radius, droplets 0.36 apart overlap, while at 0.8 their rims are 0.3 units, or 24
    // pixels, apart.
    float distance; // blob radius is 0.25
    bool merged;
};
class MetaballPair : public Metaball, public ::testing::WithParamInterface<PairCase> {};
} // namespace

TEST_P(MetaballPair, NeighbouringDropletsMergeIntoOneSurface)
{
    const float d = GetParam().distance;
    Drop({-d / 2, 0}, toon);
    Drop({d / 2, 0}, toon);
    const Image img = Draw();
    // Half the distance at 80 pixels per unit is d * 40, so this is the left droplet's centre: for
    // d = 0.8 it is x = 45 - 32 = 13.
    EXPECT_TRUE(Near(At(img, 45 - static_cast<int>(d * 40), 80), 255, 0, 0, 40)) << "each droplet is filled";
    const auto mid = At(img, 45, 80);
    if (GetParam().merged) EXPECT_TRUE(Near(mid, 255, 0, 0, 40)) << "filled between them";
    else EXPECT_TRUE(Near(mid, 0, 0, 0, 20)) << "a gap between them";
}

INSTANTIATE_TEST_SUITE_P(Render, MetaballPair,
                         ::testing::Values(PairCase{"Touching", 0.3f, true}, PairCase{"Close", 0.36f, true},
                                           PairCase{"Apart", 0.8f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Metaball, TheSurfaceHasAnEdgeBandOutsideItsFill)
{
    // Five overlapping droplets from x = -0.3 to 0.3 form one pool, with the middle one centred on
    // pixel 45, where the scan starts.
    for (int i = 0; i < 5; ++i) Drop({-0.3f + 0.15f * static_cast<float>(i), 0}, toon);
    const Image img = Draw();
    // Along the middle row, from the centre out: fill, then edge, then the black level.
    int firstEdge = -1, firstOutside = -1;
    // Each variable keeps the first match only. One that finds nothing stays at -1 and fails its
    // check below, so a missing edge cannot pass unnoticed.
    for (int x = 45; x < 90; ++x) {
        const auto p = At(img, x, 80);
        if (firstEdge < 0 && Near(p, 0, 255, 0, 60)) firstEdge = x;
        if (firstOutside < 0 && Near(p, 0, 0, 0, 10)) firstOutside = x;
    }
    ASSERT_GT(firstEdge, 45);
    EXPECT_GT(firstOutside, firstEdge) << "the edge lies between the fill and the outside";
    EXPECT_TRUE(Near(At(img, 45, 80), 255, 0, 0, 20));
}

TEST_F(Metaball, EachMaterialKeepsItsColoursAndTakesAtMostTwoDrawCalls)
{
    auto regular = std::make_shared<Material>("regular", "metaball");
    regular->SetStyle("Regular");
    regular->SetColor("_StrokeColor", {1, 1, 1, 1});
    // Each liquid is a tight block of 5 columns by 6 rows, 0.02 apart. The pixels read below lie
    // within these blocks: (13, 116) is world (-0.4, -0.45) and (71, 52) is (0.325, 0.35).
    for (int i = 0; i < 30; ++i) {
        Drop({-0.4f + 0.02f * static_cast<float>(i % 5), -0.5f + 0.02f * static_cast<float>(i / 5)}, regular, {0, 0, 1, 1});
        Drop({0.3f + 0.02f * static_cast<float>(i % 5), 0.3f + 0.02f * static_cast<float>(i / 5)}, toon, {1, 1, 1, 1});
    }
    AddSprite("sprites/white", {0, -0.9f}); // a level sprite under the liquid
    const Image img = Draw();
    EXPECT_TRUE(Near(At(img, 13, 116), 0, 0, 255, 30)) << "Regular fills with the droplets' own colour";
    EXPECT_TRUE(Near(At(img, 71, 52), 255, 0, 0, 30)) << "Toon fills with its material colour";
    // One field for both, and a surface pass for each where it lies alone.
    EXPECT_EQ(renderer->LastFrame().liquidDrawCalls, 3);
    // The three liquid calls and one for the white sprite; the 60 droplets must not add calls of
    // their own.
    EXPECT_EQ(renderer->LastFrame().drawCalls, 4);

    toon->SetColor("_Color", {1, 1, 0, 1}); // shared: the next frame shows it
    EXPECT_TRUE(Near(At(Draw(), 71, 52), 255, 255, 0, 30));
}

TEST_F(Metaball, ADropletMovedAwayLeavesNoSurfaceBehindAndFarDropletsAreBothDrawn)
{
    // The field is cleared and its surfaces drawn only around this frame's droplets.
    SpriteView& d = Drop({-0.3f, -0.6f}, toon);
    const Image first = Draw();
    EXPECT_TRUE(Near(At(first, 21, 128), 255, 0, 0, 30)) << "the droplet at the bottom left";
    // World (0.3, 0.6) is pixel (45 + 24, 80 - 48) = (69, 32), and the old place (-0.3, -0.6) is
    // (21, 128).
    d.node().SetPosition({0.3f, 0.6f, 0});
    const Image second = Draw();
    EXPECT_TRUE(Near(At(second, 69, 32), 255, 0, 0, 30)) << "now at the top right";
    EXPECT_TRUE(Near(At(second, 21, 128), 0, 0, 0, 10)) << "and nothing where it was";
    Drop({-0.3f, -0.6f}, toon);
    const Image both = Draw();
    EXPECT_TRUE(Near(At(both, 69, 32), 255, 0, 0, 30));
    EXPECT_TRUE(Near(At(both, 21, 128), 255, 0, 0, 30));
    EXPECT_TRUE(Near(At(both, 45, 80), 0, 0, 0, 10)) << "nothing between them";
    EXPECT_EQ(renderer->LastFrame().liquidDrawCalls, 2) << "one field, one surface pass for both";
}

TEST_F(Metaball, LowGraphicsKeepsTheShape)
{
    for (int i = 0; i < 6; ++i) Drop({-0.25f + 0.1f * static_cast<float>(i), 0.1f * static_cast<float>(i % 2)}, toon);
    const int full = CountNear(Draw(), 255, 0, 0);
    renderer->SetLowGraphics(true);
    const int low = CountNear(Draw(), 255, 0, 0);
    // Guards the comparison below, which two nearly empty images would also pass.
    ASSERT_GT(full, 500);
    // The world is drawn at half resolution and scaled up: only the smoothed rim is lost.
    EXPECT_NEAR(low, full, full / 6);
}

TEST_F(Metaball, WhereTwoLiquidsMeetEachKeepsItsOwnSurface)
{
    auto regular = std::make_shared<Material>("regular", "metaball");
    regular->SetStyle("Regular");
    regular->SetColor("_StrokeColor", {0, 0, 1, 1});
    // Pours six droplets, three across and two up, 0.05 apart, with x as the left column.
    auto pour = [&](float x, const MaterialRef& m, Rgba c) {
        for (int i = 0; i < 6; ++i) Drop({x + 0.05f * static_cast<float>(i % 3), -0.05f + 0.05f * static_cast<float>(i / 3)}, m, c);
    };
    // Alone, then side by side touching: away from where they meet, each looks as it did alone.
    pour(-0.35f, regular, {0, 0, 1, 1});
    const Image blueAlone = Draw();
    pour(0.15f, toon, {1, 1, 1, 1});
    const Image both = Draw();
    EXPECT_TRUE(Near(At(both, 18, 80), 0, 0, 255, 30)) << "the water's own colour at its centre";
    EXPECT_TRUE(Near(At(both, 66, 80), 255, 0, 0, 30)) << "the toon liquid's colour at its centre";
    // Compared exactly, with no tolerance: the toon droplets start at x = 0.15 and reach left to
    // about -0.1, pixel 37, so they must not change pixel 18 at all.
    EXPECT_EQ(At(both, 18, 80), At(blueAlone, 18, 80));
    int red = 0, blue = 0;
    for (int x = 0; x < both.width; ++x) {
        // The toon edge is green and is not counted as red, whereas the water's edge is blue like
        // its fill, so blue counts both.
        red += Near(At(both, x, 80), 255, 0, 0, 40) ? 1 : 0;
        blue += Near(At(both, x, 80), 0, 0, 255, 40) ? 1 : 0;
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(blue, 10);
    EXPECT_LE(renderer->LastFrame().liquidDrawCalls, 4) << "at most two draw calls a liquid";
}

TEST_F(Metaball, RefractingLiquidShowsWhatLiesBehindItThisFrame)
{
    auto water = std::make_shared<Material>("water", "metaball");
    water->SetStyle("Refracting");
    water->SetFloat("_AmountOfTintColor", 0); // all of what is behind, none of its own colour
    water->SetFloat("_Mag", 0);
    water->SetColor("_StrokeColor", {0, 0, 1, 1});
    auto pour = [&](float x, float y) {
        // The droplets are blue, so any of their own colour mixed into the fill would spoil the
        // white and black expected below.
        for (int i = 0; i < 6; ++i) Drop({x + 0.05f * static_cast<float>(i % 3), y + 0.05f * static_cast<float>(i / 3)}, water, {0, 0, 1, 1});
    };
    // Two pools far apart, each drawn where it is: the one over the level's white sprite shows
    // white, the one over nothing shows the black level.
    pour(-0.35f, -0.6f);
    pour(0.25f, 0.6f);
    // Added after the droplets but still behind them, since it is on the level's layer and the
    // level camera draws first. Its centre is pixel (21, 124), the one read in the lower pool.
    SpriteView& behind = AddSprite("sprites/white", {-0.3f, -0.55f});
    const Image over = Draw();
    EXPECT_TRUE(Near(At(over, 21, 124), 255, 255, 255, 40)) << "white through the lower pool";
    EXPECT_TRUE(Near(At(over, 69, 28), 0, 0, 0, 30)) << "black through the upper pool";
    // The new centre is pixel (69, 28), in the upper pool, so both readings must swap within one
    // frame.
    behind.node().SetPosition({0.3f, 0.65f, 0});
    const Image moved = Draw();
    EXPECT_TRUE(Near(At(moved, 21, 124), 0, 0, 0, 30)) << "nothing left of last frame's copy";
    EXPECT_TRUE(Near(At(moved, 69, 28), 255, 255, 255, 40)) << "the white now through the upper pool";
}
