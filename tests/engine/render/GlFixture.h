#pragma once
// A surfaceless GL context shared by the tests of one program, an offscreen
// target, and a scene that draws into it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/GraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Scene.h"

namespace qm::test {

class GlFixture : public ::testing::Test {
public:
    static std::array<int, 4> At(const Image& img, int x, int y);

protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    /// Recreates the target at w × h.
    void UseSize(int w, int h);
    /// A camera object at the origin looking at every layer.
    Camera& AddCamera(float size = 5, Rgba background = Rgba::Black(), float depth = 0);
    /// A sprite object from "atlas/name" at `pos`.
    SpriteView& AddSprite(const std::string& sprite, Vec2 pos, Rgba color = Rgba::White(), int layer = 0);
    /// Draws one frame and reads it back.
    Image Draw();

    std::unique_ptr<Scene> scene;
    std::unique_ptr<RenderTarget> target;
    Renderer* renderer = nullptr;

private:
    static GraphicsContext* gl;
};

/// Colours within `tol` per channel.
bool Near(const std::array<int, 4>& px, int r, int g, int b, int tol = 12);

} // namespace qm::test
