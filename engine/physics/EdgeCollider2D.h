#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace qm {

/// An open chain of line segments through `points`, solid from both sides.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> p);

    static void Describe(FieldTable<EdgeCollider2D>& f);

protected:
    void BuildShapes() override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace qm
