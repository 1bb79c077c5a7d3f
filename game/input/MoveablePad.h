#pragma once
// MoveablePad: a platform the player drags along a straight track between its
// two ends (`pointA`, the start, and `pointB`, the end). The pad follows the
// finger along the track, closing half the gap each frame and never passing
// an end; what stands on it rides along. It clunks when it comes to rest
// against an end. It is no hint step: the hint never points at a pad (the
// tutorial hand may, and then shows the drag).
//
// Layout (see prefabs/mechanisms/Pad): this object stays where it is placed
// and holds the two end markers and the rail (`track`, laid between them when
// the level starts); the platform is a kinematic body (`rb`) whose touch area
// (a child trigger with a TouchListener) brings presses and releases here.
#include "engine/core/Math.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/input/ITouchPress.h"

namespace qm {
class SpriteView;
}

class MoveablePad : public qm::Component, public ITouchPress {
public:
    static constexpr float VERTICAL_SLACK = 0.03f; ///< ends this close in x: the track is vertical
    static constexpr float STEEP_SLACK = 1.0f;     ///< ends this close in x: the finger's height drives the pad
    static constexpr float END_DISTANCE = 0.02f;   ///< this close to an end, the pad is at it
    static constexpr float LEAVE_DISTANCE = 0.1f;  ///< ... and has left it this far away
    static constexpr float END_VOLUME = 0.5f;
    /// Riders are found by a row of points this far above the pad's top, this far in from its ends.
    static constexpr float RIDER_HEIGHT = 0.1f;
    static constexpr float RIDER_INSET = 0.05f;
    static constexpr int RIDER_PROBES = 7;

    /// A press on the pad: it follows the finger from now on.
    void Press();
    /// The press is let go.
    void Release();
    void OnTouchPress() override { Press(); }
    void OnTouchRelease() override { Release(); }

    // ---- what a caller may observe ----
    bool IsPressing() const { return isPressing; }
    qm::Body2D* Body() const { return rb.Get(); }
    /// World position of the start (0) or the end (1) of the track.
    qm::Vec2 End(int i) const { return i == 0 ? qm::Vec2(a) : qm::Vec2(b); }
    /// Where a finger grabs the pad: the middle of its touch area.
    qm::Vec2 GrabPoint() const;

    static void Describe(qm::FieldTable<MoveablePad>& f);

    // ---- engine callbacks ----
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    int EndAt(qm::Vec2 p) const; ///< 0 or 1 when `p` is at that end, else -1
    /// Moves what stands on the pad by `delta` with it: friction alone lets a finger's quick drag
    /// pull the pad out from under the hero.
    void CarryRiders(qm::Vec2 delta);

    qm::Ref<qm::Body2D> rb;
    qm::Vec3 vel;
    qm::Ref<qm::Node> pointA, pointB;
    qm::Vec3 a, b, center, offset;
    float radius = 0;
    bool vertical = false;
    qm::Ref<qm::Node> pad;            ///< the platform's graphic
    qm::Ref<qm::BoxCollider2D> touchBox; ///< the touch area
    bool useY = false;
    bool isPressing = false;
    qm::Vec3 offsetTouch;
    qm::Ref<qm::SpriteView> track; ///< the rail (a sliced sprite), laid between the ends at the start
    float trackMargin = 0;         ///< how far the rail reaches beyond the ends, both together
    int restingEnd = -1;           ///< the end the pad rests at, -1 between them
    qm::Vec2 moveTarget;           ///< where the next physics step takes the pad
    bool moveQueued = false;
};
