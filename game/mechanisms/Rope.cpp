#include "game/mechanisms/Rope.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"

using namespace qm;

void Rope::Awake()
{
    segmentRBs.clear();
    bcs.clear();
    for (Body2D* b : object().GetComponentsInChildren<Body2D>(true)) {
        if (&b->object() != &object()) segmentRBs.emplace_back(b);
    }
    for (BoxCollider2D* c : object().GetComponentsInChildren<BoxCollider2D>(true)) bcs.emplace_back(c);
    if (segmentRBs.empty()) return;
    SceneObject& last = segmentRBs.back()->object();
    if (HangLastSegment && belowHook) {
        // The last link's second hinge holds the load by the link's bottom end. A level file gives an
        // object one component of a kind, so the rope adds it when the layout has only the first.
        std::vector<HingeJoint2D*> hinges;
        last.GetComponents(hinges);
        HingeJoint2D* hold = hinges.size() >= 2 ? hinges[1] : nullptr;
        if (!hold) {
            hold = last.AddComponent<HingeJoint2D>();
            const auto* box = last.GetComponent<BoxCollider2D>();
            hold->anchor = {0, box ? box->offset().y - box->size().y / 2 : 0.0f};
        }
        hold->connectedBody = belowHook;
        // Where the link's end is now, in the load's frame: the load hangs as the level lays it out.
        hold->autoConfigureConnectedAnchor = false;
        hold->connectedAnchor = Vec2(belowHook->node().InverseTransformPoint(last.node().TransformPoint(hold->anchor)));
    }
    joints.clear();
    for (HingeJoint2D* j : object().GetComponentsInChildren<HingeJoint2D>(true)) joints.emplace_back(j);
    if (HangFirstSegment && topHook) {
        if (auto* first = segmentRBs.front()->object().GetComponent<HingeJoint2D>()) first->connectedBody = topHook;
    }
    distanceJoint = last.GetComponent<DistanceJoint2D>();
    if (distanceJoint) {
        distanceJoint->autoConfigureDistance = false;
        if (!overrideDistanceJoint) {
            // Measured as laid out, with a little slack so that it never pulls the chain straight.
            const Vec2 end = last.node().TransformPoint(distanceJoint->anchor);
            const Body2D* to = distanceJoint->connectedBody.Get();
            const Vec2 hook = to ? Vec2(to->node().TransformPoint(distanceJoint->connectedAnchor)) : distanceJoint->connectedAnchor;
            if (to) {
                distanceJoint->autoConfigureConnectedAnchor = false;
            }
            distanceJoint->distance = Distance(end, hook) + 0.1f;
        }
    }
    for (auto& c : bcs) c->object().layer = ROPE_LAYER;
}

bool Rope::SegmentActive(std::size_t i) const { return i < segmentRBs.size() && segmentRBs[i] && segmentRBs[i]->object().activeSelf(); }

void Rope::Remove(std::size_t i)
{
    if (i < segmentRBs.size() && segmentRBs[i]) segmentRBs[i]->object().SetActive(false);
}

void Rope::Slice(Body2D* part)
{
    std::size_t a = segmentRBs.size();
    for (std::size_t i = 0; i < segmentRBs.size(); ++i) {
        if (segmentRBs[i].Get() == part) a = i;
    }
    if (a == segmentRBs.size()) return;
    for (auto& s : segmentRBs) {
        if (s) s->object().layer = CUT_LAYER;
    }
    // The load hangs from the last link's second hinge.
    std::vector<HingeJoint2D*> lastHinges;
    segmentRBs.back()->object().GetComponents(lastHinges);
    const bool holdsLoad = lastHinges.size() >= 2 && lastHinges[1]->connectedBody;
    const bool hangs = !joints.empty() && joints.front() && joints.front()->connectedBody;
    const std::size_t n = segmentRBs.size();
    if (holdsLoad) {
        for (std::size_t i = a; i < n && SegmentActive(i); ++i) Remove(i);
    } else {
        for (std::size_t i = a; i < n && i < a + FREE_BELOW; ++i) Remove(i);
    }
    if (hangs) {
        for (std::size_t i = a; i-- > 0 && SegmentActive(i);) Remove(i);
    } else {
        for (std::size_t k = 1; k <= FREE_ABOVE && k <= a; ++k) Remove(a - k);
    }
    isSliced = true;
    if (distanceJoint) distanceJoint->SetEnabled(false);
}

void Rope::Slice()
{
    std::vector<std::size_t> collected;
    for (std::size_t i = 0; i < segmentRBs.size() && SegmentActive(i); ++i) {
        std::vector<HingeJoint2D*> hinges;
        segmentRBs[i]->object().GetComponents(hinges);
        if (hinges.empty() || !hinges.back()->connectedBody) {
            // Nothing hangs below this one: only the top segment lets go.
            collected.clear();
            Remove(0);
            if (auto* h = segmentRBs[0]->object().GetComponent<HingeJoint2D>()) h->SetEnabled(false);
            break;
        }
        collected.push_back(i);
    }
    for (std::size_t i : collected) {
        Remove(i);
        if (auto* h = segmentRBs[i]->object().GetComponent<HingeJoint2D>()) h->SetEnabled(false);
    }
    isSliced = true;
}

Vec3 Rope::GetPos()
{
    if (segmentRBs.empty()) return node().Position();
    return segmentRBs[segmentRBs.size() / 2]->node().Position();
}

Vec2 Rope::Direction() const
{
    if (segmentRBs.empty()) return {0, -1};
    const Node& mid = segmentRBs[segmentRBs.size() / 2]->node();
    // Segments hang along their local down axis.
    const float a = mid.Rotation() * PI / 180.0f;
    return {std::sin(a), -std::cos(a)};
}

void Rope::Describe(FieldTable<Rope>& f)
{
    f.Field("overrideDistanceJoint", &Rope::overrideDistanceJoint)
        .Field("HangFirstSegment", &Rope::HangFirstSegment)
        .Field("HangLastSegment", &Rope::HangLastSegment)
        .Field("belowHook", &Rope::belowHook)
        .Field("topHook", &Rope::topHook);
}

QM_COMPONENT(Rope)
