#pragma once
// Renderer: the scene system that draws. Each frame (in the scene's draw phase)
// it renders every enabled Camera, lowest depth first, over the whole output
// target, whose size it gives the scene's ScreenLayout.
// Screen overlays (the interface canvas) are drawn last, over every camera.
//
// Only programs that show pictures make one (the window, screenshots): a scene
// without a Renderer draws nothing and never touches GL. A GraphicsContext must be
// current whenever the Renderer draws or is destroyed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteBatch.h"
#include "engine/scene/SceneSystem.h"

namespace qm {

class Renderer final : public SceneSystem {
public:
    Renderer();
    ~Renderer() override;

    /// Where frames go; not owned, must outlive its use here. nullptr: nothing is drawn.
    void SetOutput(RenderTarget* target) { output_ = target; }
    RenderTarget* Output() const { return output_; }
    /// The rectangle of the output the game's view fills: all of it.
    PixelRect ViewRect() const;
    /// Reduced effects: the world (cameras and their metaball fields) drawn at half the view's
    /// resolution and scaled up; overlays (the interface) stay at full resolution.
    void SetLowGraphics(bool on) { lowGraphics_ = on; }
    bool LowGraphics() const { return lowGraphics_; }
    /// When false, the draw phase draws nothing; Render() still does.
    void SetDrawEachFrame(bool on) { drawEachFrame_ = on; }

    /// Draws one frame now.
    void Render();
    /// Hands `done` a picture of the game's view once the next frame is
    /// drawn. With no output nothing is drawn and `done` is not called: check Output() first.
    void CaptureNextFrame(std::function<void(Image)> done) { captures_.push_back(std::move(done)); }
    /// What the last frame cost.
    const DrawStats& LastFrame() const { return stats_; }
    /// Told as each camera's liquid pass (the metaball field and its surfaces) begins (true) and
    /// ends (false); benchmarks time it to give its share of a frame.
    void SetLiquidPassObserver(std::function<void(bool begins)> observer) { liquidObserver_ = std::move(observer); }
    /// A named render texture that cameras draw into (made on first use, sized like the view);
    /// nullptr before the first frame.
    RenderTarget* FindRenderTexture(const std::string& name);

    void Draw() override;
    int Order() const override { return 1000; }

private:
    void DrawOverlays(const PixelRect& view);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    RenderTarget* output_ = nullptr;
    bool lowGraphics_ = false;
    bool drawEachFrame_ = true;
    DrawStats stats_;
    std::function<void(bool)> liquidObserver_;
    std::vector<std::function<void(Image)>> captures_;
};

} // namespace qm
