// The canvas drawn for real: over the world cameras, over the whole output.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "../render/GlFixture.h"

using namespace qm;
using namespace qm::test;

namespace {
class CanvasDraw : public GlFixture {
protected:
    UIImage& AddImage(SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax, Rgba color)
    {
        SceneObject* o = scene->CreateObject("image", &parent->node());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->sizeDelta = {0, 0};
        auto* img = o->AddComponent<UIImage>();
        img->sprite = Sprite::Load("sprites/white");
        img->color = color;
        return *img;
    }
};

TEST_F(CanvasDraw, TheInterfaceIsDrawnOverTheWholeOutputAndNoWorldCameraSeesIt)
{
    UseSize(400, 320); // wider than 9:16: the canvas grows sideways, nothing is letterboxed
    AddCamera(5, {0, 0, 1, 1});
    SceneObject* ui = scene->CreateObject("ui");
    ui->AddComponent<Canvas>();
    // The lower half of the canvas red; a world sprite under it, and one the canvas does not cover.
    AddImage(ui, {0, 0}, {1, 0.5f}, {1, 0, 0, 1});
    SpriteView& below = AddSprite("sprites/white", {0, -2.5f}, {0, 1, 0, 1});
    below.node().SetLocalScale({8, 8, 1});
    below.sortingOrder = 1000; // however high a sprite sorts, the interface is above it

    const Image img = Draw();
    EXPECT_TRUE(Near(At(img, 200, 280), 255, 0, 0)) << "lower half: the interface";
    EXPECT_TRUE(Near(At(img, 200, 40), 0, 0, 255)) << "upper half: the camera's background";
    EXPECT_TRUE(Near(At(img, 30, 280), 255, 0, 0)) << "the interface reaches out to the output's edge";
    EXPECT_TRUE(Near(At(img, 30, 40), 0, 0, 255)) << "so does the camera";
    const Canvas* canvas = ui->GetComponent<Canvas>();
    EXPECT_EQ(canvas->ViewRect(), (PixelRect{0, 0, 400, 320}));
    EXPECT_NEAR(canvas->Size().y, 1920, 1e-2) << "the reference height is kept";
    EXPECT_NEAR(canvas->Size().x, 1920 * 400.0f / 320.0f, 1e-2) << "and the canvas grows sideways";
}

// Low graphics draws the world at half resolution and scales it up: a world edge smears over
// more pixels, while the interface, drawn afterwards at full resolution, is the same to the pixel.
TEST_F(CanvasDraw, LowGraphicsHalvesTheWorldButKeepsTheInterfaceSharp)
{
    UseSize(180, 320);
    AddCamera(5, Rgba::Black()); // 32 px per world unit
    SpriteView& world = AddSprite("sprites/white", {0.37f, 2.5f}, Rgba::White());
    world.node().SetLocalScale({2.03f, 2.03f, 1});
    SceneObject* ui = scene->CreateObject("ui");
    ui->AddComponent<Canvas>();
    UIImage& panel = AddImage(ui, {0.213f, 0.1f}, {0.787f, 0.4f}, Rgba::White());
    (void)panel;

    auto soft = [](const Image& img, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < img.width; ++x) {
                const int v = At(img, x, y)[0];
                n += v > 24 && v < 231 ? 1 : 0;
            }
        }
        return n;
    };
    const Image full = Draw();
    renderer->SetLowGraphics(true);
    const Image low = Draw();
    // The world square spans rows 64-128 of the upper half; the panel rows 192-288.
    EXPECT_GT(soft(low, 70, 120), soft(full, 70, 120) + 50) << "the world is drawn at half resolution";
    int differing = 0;
    for (int y = 180; y < 300; ++y)
        for (int x = 0; x < 180; ++x) differing += At(low, x, y) != At(full, x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0) << "the interface is drawn at full resolution";
}
} // namespace

