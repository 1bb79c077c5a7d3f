#pragma once
// Rope: a chain of hinged segments hanging from a hook (`topHook`) and maybe
// holding something at the bottom (`belowHook`). A swipe across it cuts it
// (SliceController): a rope that hangs from a hook and holds a load vanishes
// whole and drops the load; a free end only loses the few segments around the
// cut. The segments are the rope's children, laid out by the level; the last
// one also carries a distance joint to the hook that keeps the rope from
// stretching under its load. A rope is a step of the solution: the hint and the
// tutorial hand point at its middle.
#include <vector>

#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/scene/ComponentType.h"
#include "game/core/IHintCheckPoint.h"

class Rope : public qm::Component, public IHintCheckPoint {
public:
    bool overrideDistanceJoint = false;
    bool HangFirstSegment = true;
    bool HangLastSegment = true;
    qm::Ref<qm::Body2D> belowHook;
    qm::Ref<qm::Body2D> topHook;
    std::vector<qm::Ref<qm::Body2D>> segmentRBs;
    std::vector<qm::Ref<qm::BoxCollider2D>> bcs;

    /// Whole segments are on this layer (the swipe looks for them there); cut ones drop to 0.
    static constexpr int ROPE_LAYER = 15;
    static constexpr int CUT_LAYER = 0;
    /// Segments a cut takes off a free end: the cut one and three below, up to three above.
    static constexpr int FREE_BELOW = 4;
    static constexpr int FREE_ABOVE = 3;

    void Attach(qm::Body2D* rb) { belowHook = rb; }
    /// Cuts at the top.
    void Slice();
    /// Cuts at segment `part` (one of `segmentRBs`; anything else is ignored).
    void Slice(qm::Body2D* part);
    bool IsSliced() const { return isSliced; }

    // ---- IHintCheckPoint ----
    bool IsPassed() override { return isSliced; }
    /// The middle segment, where a swipe cuts the rope.
    qm::Vec3 GetPos() override;
    /// The direction the rope runs at its middle (top to bottom), for a swipe across it.
    qm::Vec2 Direction() const;

    static void Describe(qm::FieldTable<Rope>& f);

    void Awake() override;

private:
    void Remove(std::size_t i);
    bool SegmentActive(std::size_t i) const;

    std::vector<qm::Ref<qm::HingeJoint2D>> joints;
    qm::Ref<qm::DistanceJoint2D> distanceJoint;
    bool isSliced = false;
};
