// The canvas drawn for real: over the world cameras, inside the letterboxed view.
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

TEST_F(CanvasDraw, TheInterfaceIsDrawnOverTheLevelInsideTheViewAndNoWorldCameraSeesIt)
{
    UseSize(400, 320); // wider than 9:16: the view is 180 × 320 in the middle
    AddCamera(5, {0, 0, 1, 1});
    SceneObject* ui = scene->CreateObject("ui");
    ui->AddComponent<Canvas>();
    // The lower half of the canvas red; a world sprite under it, and one the canvas does not cover.
    AddImage(ui, {0, 0}, {1, 0.5f}, {1, 0, 0, 1});
    SpriteView& below = AddSprite("sprites/white", {0, -2.5f}, {0, 1, 0, 1});
    below.node().SetLocalScale({8, 8, 1});
    below.sortingOrder = 1000; // however high a sprite sorts, the interface is above it

    const Image img = Draw();
    EXPECT_TRUE(Near(At(img, 200, 280), 255, 0, 0)) << "lower half of the view: the interface";
    EXPECT_TRUE(Near(At(img, 200, 40), 0, 0, 255)) << "upper half: the camera's background";
    EXPECT_TRUE(Near(At(img, 50, 280), 0, 0, 0)) << "the bars stay black";
    EXPECT_EQ(ui->GetComponent<Canvas>()->ViewRect(), (PixelRect{110, 0, 180, 320}));
}
} // namespace
