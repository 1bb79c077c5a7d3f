#pragma once
// TouchSidePin: a bolt that slides between two stops. Every tap sends the bar
// to the other stop, unless one of the objects it depends on (`objects`: a pin
// bar across its way, a rock on it, ...) is still in place: then the tap is
// refused, and the bolt clanks and wobbles as a blocked pin does. A side pin
// can be switched again and again; it counts as done for the hint and the
// tutorial hand from its first switch on.
//
// Layout (see prefabs/SidePin): this object stays where it is placed and holds
// the two stops (`points`) and the slot the bar runs in (`track`, laid between
// the stops when the level starts); the bar is a kinematic body tagged "Pin"
// whose touch area (a child trigger with a TouchListener) brings taps here.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Body2D.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/IHintCheckPoint.h"
#include "game/input/ITouchPress.h"

namespace qm {
class SpriteView;
}

class TouchSidePin : public qm::Component, public IHintCheckPoint, public ITouchPress {
public:
    static constexpr float ARRIVE_DISTANCE = 0.01f; ///< a slide ends this close to its stop
    static constexpr float TAP_VOLUME = 0.7f;

    // ---- IHintCheckPoint ----
    bool IsPassed() override { return isDone; }
    /// The bar's world position (z = 0), where the hand taps.
    qm::Vec3 GetPos() override;

    /// A tap on the side pin (its touch area, or a child collider through a TouchListener).
    void Tap();
    void OnTouchPress() override { Tap(); }

    qm::Routine DoMove();
    qm::Routine DoShake();

    // ---- what a caller may observe ----
    /// The stop the bar is at or sliding to (0 or 1).
    int Stop() const { return count; }
    bool IsMoving() const { return isMoving; }
    /// One of the objects the side pin depends on is still in place: taps are refused.
    bool IsBlocked() const;
    qm::Body2D* Bar() const { return rb.Get(); }
    /// World position of stop `i` (0 or 1).
    qm::Vec2 StopPosition(int i) const;
    /// Where a finger taps the side pin: the middle of its bar.
    qm::Vec2 TapPoint() const;

    static void Describe(qm::FieldTable<TouchSidePin>& f);

    // ---- engine callbacks ----
    void Start() override;
    void OnPointerDown() override { Tap(); }

private:
    qm::Ref<qm::Body2D> rb;
    std::vector<qm::Ref<qm::Node>> points;
    int count = 0;
    float speed = 0.4f; ///< slide step per frame, world units
    std::vector<qm::Ref<qm::SceneObject>> objects;
    bool isMoving = false;
    bool isDone = false;
    qm::Ref<qm::Node> graphic; ///< rocks when a tap is refused
    qm::Ref<qm::SpriteView> track; ///< the slot (a sliced sprite), laid between the stops at the start
    float trackMargin = 0;         ///< how far the slot reaches beyond the stops, both ends together
    std::uint64_t refusedFrame = ~std::uint64_t{0}; ///< one refusal a frame, however many colliders report the press
};
