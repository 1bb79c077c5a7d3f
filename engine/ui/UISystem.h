#pragma once
// UISystem: the scene's interface canvases and their claim on the pointer.
//
// It installs itself as the InputSystem's interface hit test, so a press is
// offered to the interface first: when it lands on an element that catches the
// pointer (a graphic with raycastTarget, on a canvas, visible), the press goes to
// that element's nearest Selectable (a button, a toggle) or, when none, to the
// element itself, and the level under it never hears of it.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/SceneSystem.h"

namespace qm {

class Canvas;
class SceneObject;

class UISystem final : public SceneSystem {
public:
    /// Pointer screen point → output pixel (origin bottom-left). The default assumes the pointer is
    /// given in pixels of the canvas's view with the origin at the top-left (headless runs:
    /// the 1080 × 1920 reference screen); ConnectPointer installs the window's mapping.
    void SetScreenMapping(std::function<Vec2(Vec2)> screenToOutput) { toOutput_ = std::move(screenToOutput); }
    Vec2 ScreenToOutput(Vec2 screen) const;

    /// The interface object a press at `screen` goes to, or nullptr when the interface lets it through.
    SceneObject* HitTest(Vec2 screen);
    /// A pointer screen point in a canvas's world space.
    Vec2 ScreenToCanvas(const Canvas& canvas, Vec2 screen) const;

    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    void Add(Canvas& c);
    void Remove(Canvas& c);

private:
    std::vector<Canvas*> canvases_;
    std::function<Vec2(Vec2)> toOutput_;
    bool installed_ = false;
};

} // namespace qm
