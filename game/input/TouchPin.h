#pragma once
// TouchPin: a metal pin the player pulls out of its slot. A press on the pin
// and a swipe in its pull direction (the object's up direction), or a tap,
// slide the bar out and away; a swipe in any other direction only makes the
// pin wobble. A bar that runs into another pin on its way out is blocked: it
// clanks, wobbles and slides back, and can be tried again.
//
// Layout (see prefabs/Pin): this object carries the touch collider (a trigger
// box); the bar is a kinematic body tagged "Pin" with a Pin jam detector; the
// `from` and `to` markers give the rest and the pulled-out positions; the
// graphic `pinTransform` pulses while held and rocks when the pin wobbles.
#include "engine/core/Math.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/core/IHintCheckPoint.h"

class Pin;

class TouchPin : public qm::Component, public IHintCheckPoint {
public:
    static constexpr float TAP_DISTANCE = 0.1f;     ///< a release closer than this to the press pulls
    static constexpr float ARRIVE_DISTANCE = 0.4f;  ///< the approach ends this close to `to`
    static constexpr float LEAVE_DISTANCE = 10.0f;  ///< then the bar travels this far on
    static constexpr float LEAVE_SECONDS = 2.0f;    ///< and is switched off after this long
    static constexpr float LEAVE_STEP = 0.2f;       ///< units per physics step while leaving
    static constexpr float RETURN_STEP = 0.05f;     ///< units per physics step back to `from`
    static constexpr float PULSE_STEP = 0.14279968f; ///< hold pulse phase per frame (one cycle in 44)

    /// The bar has reached its pulled-out position: the step counts as done.
    bool isDone = false;

    /// The bar ran into another pin (called by the bar's Pin).
    void Jam() { isJam = true; }
    bool IsPassed() override { return isDone; }
    /// The pin's local position in its parent's frame, where the tutorial hand points.
    qm::Vec3 GetPos() override { return node().LocalPosition(); }

    /// A press began on the pin (its touch collider, or the bar). Ignored while pins may not be drawn.
    void Press();
    /// The press was let go, wherever the finger is now.
    void Release();

    qm::Routine DoMove();
    qm::Routine DoMoveBack();
    qm::Routine DoShake();

    // ---- what a caller may observe ----
    bool IsMoving() const { return isMoving; }
    bool IsJammed() const { return isJam; }
    bool IsHolding() const { return isHolding; }
    qm::Body2D* Bar() const { return box.Get(); }
    /// The world point a finger grabs to pull the pin: the ring of its handle (the bar's end in the
    /// pull direction when the layout has no "handle" marker).
    qm::Vec2 HandlePoint() const;
    /// The pull direction, a unit vector in world space.
    qm::Vec2 PullDirection() const;

    static void Describe(qm::FieldTable<TouchPin>& f);

    // ---- engine callbacks ----
    void Start() override;
    void Update() override;
    void OnPointerDown() override { Press(); }
    void OnPointerUp() override { Release(); }

private:
    void SetBar(qm::Vec2 p);
    qm::Vec2 BarPosition() const;
    void ReportDrag();

    qm::Ref<qm::Body2D> box;
    qm::Ref<qm::Node> from;
    qm::Ref<qm::Node> to;
    qm::Ref<Pin> pin;
    qm::Ref<qm::Node> pinTransform;
    qm::SharedMaterial2D mat;
    qm::Ref<qm::Node> handle; ///< optional marker on the bar: where a finger grabs it
    qm::Ref<qm::ParticleSystem> spark; ///< optional: the puff played when the pull starts
    bool isJam = false;
    bool isMoving = false;
    qm::Vec3 touchPos;
    bool isHolding = false;
    float a = 0;
    qm::Vec3 scaleVt{1, 1, 1};
    qm::Vec3 vt{1, 1, 1};
};
