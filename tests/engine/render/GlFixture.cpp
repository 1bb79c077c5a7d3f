/*
 * Gives render tests a GL context, an offscreen target and a scene, and reads back what was drawn.
 * The context is made once and outlives the tests, while the scene and target are new for each
 * test. Draw steps the scene one frame and returns the target's pixels.
 */
#include "GlFixture.h"

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

namespace qm::test {

GraphicsContext* GlFixture::gl = nullptr;

// After a failure gl stays null, so the next suite tries again and SetUp stops its tests.
void GlFixture::SetUpTestSuite()
{
    if (gl) return;
    // The final 0 keeps a value already set in the environment.
    setenv("LP_NUM_THREADS", "2", 0);
    std::string error;
    // Kept for the whole test program: Mesa does not like contexts made and dropped many times.
    gl = GraphicsContext::CreateSurfaceless(&error).release();
    if (!gl) ADD_FAILURE() << "no surfaceless GL: " << error;
}

void GlFixture::SetUp()
{
    ASSERT_NE(gl, nullptr);
    gl->MakeCurrent();
    // No renderer exists yet, so this just makes the target; SetOutput below connects it.
    UseSize(90, 160);
    scene = std::make_unique<Scene>();
    renderer = &scene->System<Renderer>();
    renderer->SetOutput(target.get());
}

void GlFixture::TearDown()
{
    // The renderer holds a raw pointer to the target, so the scene goes first.
    scene.reset();
    target.reset();
}

void GlFixture::UseSize(int w, int h)
{
    target = std::make_unique<RenderTarget>(w, h);
    if (renderer) renderer->SetOutput(target.get());
}

Camera& GlFixture::AddCamera(float size, Rgba background, float depth)
{
    SceneObject* o = scene->CreateObject("camera");
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = size;
    cam->backgroundColor = background;
    cam->depth = depth;
    return *cam;
}

SpriteView& GlFixture::AddSprite(const std::string& sprite, Vec2 pos, Rgba color, int layer)
{
    SceneObject* o = scene->CreateObject(sprite);
    o->layer = layer;
    o->node().SetLocalPosition(pos);
    auto* s = o->AddComponent<SpriteView>();
    s->sprite = Sprite::Load(sprite);
    s->color = color;
    return *s;
}

Image GlFixture::Draw()
{
    // Time moves on by 1/60 s with each picture.
    scene->Frame(1.0f / 60.0f);
    return target->ReadPixels();
}

std::array<int, 4> GlFixture::At(const Image& img, int x, int y)
{
    const std::uint8_t* p = img.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Alpha is not compared.
bool Near(const std::array<int, 4>& px, int r, int g, int b, int tol)
{
    return std::abs(px[0] - r) <= tol && std::abs(px[1] - g) <= tol && std::abs(px[2] - b) <= tol;
}

} // namespace qm::test
