#pragma once
// InputSystem: the scene's pointer (mouse, or the first touch) and back key.
//
// Raw events are queued as they arrive (from SDL, or from an InputScript) and
// handled once a frame, before the frame steps. A press goes to the topmost
// object under the pointer: its components get OnPointerDown(). The release of
// that press goes to the same object, wherever the pointer is then, as
// OnPointerUp(). A press on empty space reaches nobody. Only the primary
// pointer counts: while it is down, other presses are ignored.
//
// It works against two small adapters, so that it needs neither physics nor
// a renderer: a hit test listing the objects whose colliders contain a world
// point, with a draw-order key to pick the topmost, and the screen↔world
// mapping of the camera. Both default to "nothing is hit" and identity.
//
// The interface has first claim on a press: when an interface hit test is set
// (the UISystem sets one when a canvas appears) and it names an object, the press
// goes there and the world hit test is not asked; Pointer().pressOnInterface then
// tells code that polls the pointer (drags, swipes) to leave that press alone.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"

namespace qm {

class SceneObject;
class InputScript;

/// Every object whose collider contains the world point (any order).
using PointerHitTest = std::function<std::vector<SceneObject*>(Vec2 world)>;
/// Draw-order key of a hit object: the highest is on top. Ties go to the earlier candidate.
using PointerOrder = std::function<float(const SceneObject&)>;
using PointMapping = std::function<Vec2(Vec2)>;
/// The interface element a press at a screen point goes to, or nullptr to let it reach the world.
using InterfaceHitTest = std::function<SceneObject*(Vec2 screen)>;

struct PointerState {
    bool isDown = false;
    Vec2 screen; ///< pixels, origin top left
    Vec2 world;  ///< through the camera, refreshed every frame (the camera may move under a still finger)
    /// The current (or last) press went to the interface, not to the world.
    bool pressOnInterface = false;
};

class InputSystem : public SceneSystem {
public:
    InputSystem();
    ~InputSystem() override;

    // ---- adapters ----
    void SetHitTest(PointerHitTest hit, PointerOrder order = {});
    void SetMapping(PointMapping screenToWorld, PointMapping worldToScreen);
    /// Asked first on every press; see above.
    void SetInterfaceHitTest(InterfaceHitTest hit) { interface_ = std::move(hit); }
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;

    // ---- raw events, in screen pixels; handled at the next frame ----
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);
    void BackKey();

    // ---- what game code reads during the frame ----
    const PointerState& Pointer() const { return pointer_; }
    /// The pointer went down / up during this frame's events.
    bool PointerWentDown() const { return wentDown_; }
    bool PointerWentUp() const { return wentUp_; }
    /// The back key (Escape, Android back) went down this frame.
    bool BackWentDown() const { return backDown_; }
    /// Marks this frame's back key as handled: BackWentDown() reads false for the rest of the frame.
    void ConsumeBack() { backDown_ = false; }
    /// The object the current press went to; empty when none (or it is gone).
    SceneObject* PressedObject() const;

    // ---- scripted input (headless plays) ----
    /// Plays `script` from now on, on unscaled time; replaces a script already playing.
    void Play(std::shared_ptr<InputScript> script);
    bool IsPlayingScript() const;

    void BeforeUpdate() override;
    int Order() const override { return -100; }

private:
    struct Event {
        enum Kind { Down, Move, Up, Back } kind;
        Vec2 screen;
    };
    void Handle(const Event& e);
    SceneObject* Topmost(Vec2 world) const;

    PointerHitTest hit_;
    InterfaceHitTest interface_;
    PointerOrder order_;
    PointMapping toWorld_, toScreen_;
    std::vector<Event> queue_;
    PointerState pointer_;
    Ref<SceneObject> pressed_;
    bool wentDown_ = false, wentUp_ = false, backDown_ = false;
    std::shared_ptr<InputScript> script_;
    double scriptStart_ = 0;
};

} // namespace qm
