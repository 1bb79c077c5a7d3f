/*
 * Draws small scenes through the GL fixture and checks the result in two ways: by the renderer's
 * counts for the last frame, and by the colours of chosen pixels in the returned image. Each test
 * adds a camera first, then sprites, and calls Draw() again after changing a property to see its
 * effect. Pixel positions follow from the camera size: the image is 160 high, so size 5 gives 16
 * pixels a unit and size 1 gives 80. Image rows count upwards from the bottom.
 */
#include <gtest/gtest.h>

#include "engine/render/ScreenLayout.h"

#include "GlFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

using namespace qm;
using namespace qm::test;

namespace {
constexpr Rgba RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1};

// One list of sprites and the number of draw calls it should cost. The name becomes part of the
// test's name, so it must be unique in the suite and hold only letters and digits.
struct BatchCase {
    const char* name;
    std::vector<const char*> spritesInOrder; // sorting order = index
    int drawCalls;
};

class Batching : public GlFixture, public ::testing::WithParamInterface<BatchCase> {};
} // namespace

TEST_P(Batching, SpritesSharingAnAtlasShareADrawCall)
{
    AddCamera();
    const auto& c = GetParam();
    for (std::size_t i = 0; i < c.spritesInOrder.size(); ++i) {
        // Giving each sprite its index as the order fixes the drawing sequence to that of the
        // list, so the renderer cannot bring sprites of one atlas together without breaking the
        // order.
        AddSprite(c.spritesInOrder[i], {0, 0}).sortingOrder = static_cast<int>(i);
    }
    Draw();
    EXPECT_EQ(renderer->LastFrame().drawCalls, c.drawCalls);
}

// A draw call ends where the atlas changes. With white, icon, coin it changes twice, giving 3
// calls, while white, coin, icon changes once and gives 2. The parentheses in the first case make
// a vector of forty equal names.
INSTANTIATE_TEST_SUITE_P(Render, Batching,
                         ::testing::Values(BatchCase{"OneAtlas", std::vector<const char*>(40, "sprites/white"), 1},
                                           BatchCase{"OtherAtlasBetween", {"sprites/white", "icons/0", "sprites/coin"}, 3},
                                           BatchCase{"OtherAtlasLast", {"sprites/white", "sprites/coin", "icons/0"}, 2},
                                           BatchCase{"Nothing", {}, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(GlFixture, InterfaceArtAndTextBetweenItDrawInOneCall)
{
    // The HUD atlas is drawn from the text's own texture: art, a label, art again is one batch.
    AddCamera();
    AddSprite("hud/coin", {-1.5f, 0}).sortingOrder = 0;
    SceneObject& text = *scene->CreateObject("text");
    auto* label = text.AddComponent<Label>();
    label->text = "88";
    label->sortingOrder = 1;
    AddSprite("hud/heart", {1.5f, 0}).sortingOrder = 2;
    const Image img = Draw();
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1);
    // Two sprites and one quad for each digit of "88" make 4.
    EXPECT_EQ(renderer->LastFrame().quads, 4);
    int red = 0, blue = 0; // around the coin, 16 pixels a unit
    // The coin's centre at x = -1.5 falls on pixel 45 - 1.5 * 16 = 21, so the loops add up an 8 by
    // 8 block around it, 64 pixels in all. The red check then asks for an average above 180.
    for (int y = 76; y < 84; ++y)
        for (int x = 17; x < 25; ++x) red += At(img, x, y)[0], blue += At(img, x, y)[2];
    EXPECT_GT(red, 64 * 180) << "the coin is drawn from its place in the shared texture: gold";
    EXPECT_LT(blue, red / 2);
}

TEST_F(GlFixture, SortingLayerThenOrderDecidesWhatIsOnTop)
{
    AddCamera(1);
    SpriteView& red = AddSprite("sprites/white", {0, 0}, RED);
    SpriteView& green = AddSprite("sprites/white", {0, 0}, GREEN);
    red.sortingOrder = 1;
    EXPECT_TRUE(Near(At(Draw(), 45, 80), 255, 0, 0));
    // The layer is compared before the order: green in layer 1 with order -5 now covers red, whose
    // order is 1.
    green.sortingLayer = 1;
    green.sortingOrder = -5;
    EXPECT_TRUE(Near(At(Draw(), 45, 80), 0, 255, 0));
}

TEST_F(GlFixture, CamerasDrawByDepthAndSeeOnlyTheirLayers)
{
    Camera& back = AddCamera(5, BLUE, 0);
    // Bit n of the mask stands for layer n. The back camera sees all layers but 3 and the front
    // camera sees layer 3 alone, so the sprite on layer 3 can only come from the front one.
    back.cullingMask = ~(1u << 3);
    Camera& front = AddCamera(5, Rgba::Black(), 1);
    front.cullingMask = 1u << 3;
    // Without this the front camera would wipe the back camera's blue, and the corner pixel
    // checked below would be black.
    front.clearFlags = CameraClear::Nothing;
    SpriteView& s = AddSprite("sprites/white", {0, 0}, RED, 3);
    s.node().SetLocalScale({4, 4, 1});

    Image img = Draw();
    EXPECT_TRUE(Near(At(img, 45, 80), 255, 0, 0)) << "the front camera draws its layer over the back one";
    EXPECT_TRUE(Near(At(img, 2, 2), 0, 0, 255));

    front.depth = -1; // now drawn first, then cleared by the back camera, which does not see layer 3
    img = Draw();
    EXPECT_TRUE(Near(At(img, 45, 80), 0, 0, 255));
}

TEST_F(GlFixture, WideOutputIsFilledEdgeToEdgeAndScreenPointsFollowTheView)
{
    // The height stays at 160, so the scale is still 16 pixels a unit and only the width of the
    // view grows.
    UseSize(200, 160);
    Camera& cam = AddCamera(5, BLUE);
    cam.node().SetLocalPosition({3, 1});
    Image img = Draw();
    EXPECT_EQ(renderer->ViewRect(), (PixelRect{0, 0, 200, 160}));
    EXPECT_TRUE(Near(At(img, 2, 80), 0, 0, 255)) << "no bar at the side: the camera fills the output";
    EXPECT_TRUE(Near(At(img, 198, 80), 0, 0, 255));
    EXPECT_EQ(ScreenLayout::Of(*scene).Size(), (PixelSize{200, 160})) << "the scene's screen is what was drawn on";

    // The point the camera stands on lands in the middle of the 200 by 160 output.
    const Vec3 centre = cam.WorldToScreenPoint({3, 1, 0});
    EXPECT_NEAR(centre.x, 100, 1e-3);
    EXPECT_NEAR(centre.y, 80, 1e-3);
    const Vec3 top = cam.ScreenToWorldPoint({100, 160, 0});
    EXPECT_NEAR(top.y, 6, 1e-3) << "the top of the view is orthographicSize above the camera";
    const Vec3 right = cam.ScreenToWorldPoint({200, 80, 0});
    // Half the width is 5 * 200 / 160 = 6.25 units, which puts the right edge at x = 9.25.
    EXPECT_NEAR(right.x, 3 + 5 * 200.0f / 160.0f, 1e-3) << "the width follows the output's shape";
}

TEST_F(GlFixture, FlippingMirrorsTheSpriteAboutItsPivot)
{
    AddCamera(1);
    SpriteView& pin = AddSprite("sprites/pin", {0, 0});
    pin.node().SetLocalScale({0.25f, 0.25f, 1});
    const Image plain = Draw();
    pin.flipX = true;
    const Image flipped = Draw();
    int differ = 0, inked = 0, plainLeft = 0, flippedLeft = 0;
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 90; ++x) {
            // The plain image is read from the other side, so column 0 of the flipped image is
            // compared with column 89 of the plain one.
            const auto a = At(plain, 89 - x, y), b = At(flipped, x, y);
            if (a[0] > 40) ++inked;
            if (!Near(a, b[0], b[1], b[2], 40)) ++differ;
            // Rows above and below the bar: only the ring reaches them.
            const bool ringRows = y <= 77 || y >= 83;
            if (ringRows && x < 45 && At(plain, x, y)[0] > 40) ++plainLeft;
            if (ringRows && x < 45 && b[0] > 40) ++flippedLeft;
        }
    }
    EXPECT_GT(inked, 100);
    // A mirrored edge can fall differently on the pixel grid, so up to a tenth of the inked count
    // may differ.
    EXPECT_LE(differ, inked / 10) << "the flipped picture is the mirror image";
    // A symmetrical picture would pass the mirror check even if flipX did nothing. Comparing the
    // ring's pixels in the left half before and after shows that it really moved.
    EXPECT_GT(plainLeft, 2 * flippedLeft) << "the ring end moved from the left to the right";
}

TEST_F(GlFixture, SlicedSpritesKeepTheirBordersAtAnySize)
{
    // The background's blue of 255 is above the limit of 90 that dark() allows, so bare background
    // can never pass for outline.
    AddCamera(1, BLUE);
    SpriteView& wall = AddSprite("sprites/wall", {0, 0});
    wall.drawMode = SpriteDrawMode::Sliced;
    wall.size = {1.0f, 0.5f};
    const Image img = Draw();
    // 80 px per unit: the wall spans x 5..85 and y 60..100, its dark outline hugging the edges.
    auto dark = [](std::array<int, 4> p) { return p[0] < 80 && p[1] < 80 && p[2] < 90; };
    EXPECT_TRUE(dark(At(img, 6, 80))) << "left outline";
    EXPECT_TRUE(dark(At(img, 83, 80))) << "right outline";
    EXPECT_TRUE(dark(At(img, 45, 62))) << "bottom outline";
    EXPECT_TRUE(Near(At(img, 3, 80), 0, 0, 255)) << "outside";
    EXPECT_FALSE(dark(At(img, 45, 80))) << "the stretched middle is stone, not outline";
}
