/*
 * Places an element by turning its parent's rectangle into a local position, scale and own
 * rectangle, and fades it by walking up the nodes. Awake has to run before the first Layout, which
 * rebuilds the scale from the one saved there.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"

namespace qm {

void RectTransform::Awake() { authoredScale_ = node().LocalScale(); }

float RectTransform::EffectiveAlpha() const
{
    float a = 1;
    // Nodes without a RectTransform are skipped without ending the walk.
    for (const Node* n = &node(); n; n = n->Parent()) {
        if (const auto* rt = n->object().GetComponent<RectTransform>()) a *= rt->alpha * rt->animAlpha;
    }
    return a;
}

void RectTransform::Layout(const UIRect& parentRect)
{
    const Vec2 ps = parentRect.Size();
    const Vec2 lo = parentRect.min + Vec2{anchorMin.x * ps.x, anchorMin.y * ps.y};
    const Vec2 hi = parentRect.min + Vec2{anchorMax.x * ps.x, anchorMax.y * ps.y};
    // With anchors 0 and 1 across a parent from -540 to 540, sizeDelta.x -40 and pivot 0.5, the
    // width is 1040, the position 0 and rect_ runs from -520 to 520.
    const Vec2 size = (hi - lo) + sizeDelta;
    const Vec2 at = lo + Vec2{(hi.x - lo.x) * pivot.x, (hi.y - lo.y) * pivot.y} + anchoredPosition + animOffset;
    rect_ = {{-pivot.x * size.x, -pivot.y * size.y}, {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}};
    const Vec3 old = node().LocalPosition();
    if (old.x != at.x || old.y != at.y) node().SetLocalPosition({at.x, at.y, old.z});
    const float k = animScale * pressScale;
    // Starting from the saved scale keeps repeated layouts from compounding: a 0.94 press would
    // otherwise reach 0.8836 on the second pass.
    const Vec3 scale{authoredScale_.x * k, authoredScale_.y * k, authoredScale_.z};
    if (!(node().LocalScale() == scale)) node().SetLocalScale(scale);
}

void RectTransform::Describe(FieldTable<RectTransform>& f)
{
    f.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("alpha", &RectTransform::alpha)
        .Field("safeArea", &RectTransform::safeArea);
}

QM_COMPONENT(RectTransform)

} // namespace qm
