#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace qm {

/// A simple polygon (convex or not, either winding, any number of points); it is split into
/// convex pieces of at most 8 points. Fewer than 3 usable points make no shape (logged).
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> p);

    static void Describe(FieldTable<PolygonCollider2D>& f);

protected:
    void BuildShapes() override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace qm
