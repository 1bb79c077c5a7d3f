/*
 * Supplies a circle at the collider's offset to the base collider, and requests a rebuild when the
 * radius really changes.
 */
#include "engine/physics/CircleCollider2D.h"

namespace qm {

void CircleCollider2D::Describe(FieldTable<CircleCollider2D>& f)
{
    f.Base<Collider2D>().Field("radius", &CircleCollider2D::radius_).Range(0.001, 1000);
}

void CircleCollider2D::SetRadius(float r)
{
    // Setting the same radius again returns here, so it costs no rebuild.
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes() { AddCircle(offset(), radius_); }

QM_COMPONENT(CircleCollider2D)

} // namespace qm
