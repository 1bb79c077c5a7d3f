/*
 * Turns a box's size and offset into four local corners and hands them to the base collider as one
 * convex polygon; a size change only asks for a rebuild.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace qm {

void BoxCollider2D::Describe(FieldTable<BoxCollider2D>& f) { f.Base<Collider2D>().Field("size", &BoxCollider2D::size_).Range(0, 1000); }

void BoxCollider2D::SetSize(Vec2 s)
{
    size_ = s;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes()
{
    // Half extents come from absolute values, so size (-2, 1) gives hx 1, hy 0.5 and the same box
    // as (2, 1).
    const float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    const Vec2 o = offset();
    const Vec2 corners[4] = {{o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}};
    AddConvex(corners, 4);
}

QM_COMPONENT(BoxCollider2D)

} // namespace qm
