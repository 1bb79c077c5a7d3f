/*
 * Turns the point list into physics edges, one between each neighbouring pair, so fewer than two
 * points give no shape at all.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace qm {

void EdgeCollider2D::Describe(FieldTable<EdgeCollider2D>& f) { f.Base<Collider2D>().Field("points", &EdgeCollider2D::points_); }

void EdgeCollider2D::SetPoints(std::vector<Vec2> p)
{
    points_ = std::move(p);
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes()
{
    for (std::size_t i = 1; i < points_.size(); ++i) AddEdge(points_[i - 1] + offset(), points_[i] + offset());
}

QM_COMPONENT(EdgeCollider2D)

} // namespace qm
