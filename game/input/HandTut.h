#pragma once
// HandTut: the tutorial hand. It points at a spot of the level (a pin's handle,
// a rope) and taps there again and again until it is hidden: the hand comes
// in, presses (a ripple spreads from the fingertip) and lifts away. At a rope it
// swipes across instead, for a tap cuts nothing; at a pad it takes hold and
// draws the pad along its track.
#include "engine/core/Math.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace qm {
class SpriteView;
}

class HandTut : public qm::Component {
public:
    static HandTut* Instance;

    /// One tap, in seconds of game time.
    static constexpr float CYCLE = 1.2f;
    /// One drag: slower, so that the eye follows the pad's way.
    static constexpr float DRAG_CYCLE = 2.2f;

    qm::Ref<qm::Node> hand;           ///< the hand's graphic; its pivot is the fingertip
    qm::Ref<qm::SpriteView> ripple;   ///< the ring that spreads from the fingertip at each press
    qm::Vec2 restOffset{0.32f, -0.42f}; ///< where the fingertip waits between taps, from the spot

    /// Puts the hand at local position `pos` (in the frame of the level, like the pins) and shows it,
    /// starting a tap from the top.
    void SetUp(qm::Vec3 pos);
    /// Shows the hand swiping across the spot at `pos` (a rope to cut), from `across` on one side of
    /// it to `across` on the other, again and again.
    void SetUpSwipe(qm::Vec3 pos, qm::Vec2 across);
    bool IsSwiping() const { return swiping; }
    /// Shows the hand taking hold at `pos` (a pad) and drawing it by `by`, again and again.
    void SetUpDrag(qm::Vec3 pos, qm::Vec2 by);
    bool IsDragging() const { return dragging; }
    /// Hides the hand (deactivates its object).
    void Hide();
    /// Seconds into the current tap.
    float Phase() const { return phase; }

    static void Describe(qm::FieldTable<HandTut>& f);

    // ---- engine callbacks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Pose();
    float phase = 0;
    bool wasSetUp = false;
    bool swiping = false;
    qm::Vec2 swipeAcross;
    bool dragging = false;
    qm::Vec2 dragBy;
};
