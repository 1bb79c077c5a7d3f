/*
 * Works out where a graphic draws, in what colour and whether a point hits it, using the
 * RectTransform on its object or a fallback when there is none.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"

namespace qm {

UIRect Graphic::Rect() const
{
    if (const auto* rt = GetComponent<RectTransform>()) return rt->rect();
    return {{-50, -50}, {50, 50}};
}

Rgba Graphic::DrawColor() const
{
    const auto* rt = GetComponent<RectTransform>();
    float a = color.a * tint.a;
    if (rt) a *= rt->EffectiveAlpha();
    else if (const auto* up = GetComponentInParent<RectTransform>()) a *= up->EffectiveAlpha();
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, a};
}

bool Graphic::Contains(Vec2 world) const
{
    // The rectangle is in local space, so the point is brought there first, which accounts for the
    // node's current scale.
    const Vec3 local = node().InverseTransformPoint({world.x, world.y, 0});
    return Rect().Contains({local.x, local.y});
}

void Graphic::Describe(FieldTable<Graphic>& f)
{
    f.Base<Drawable>().Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

} // namespace qm
