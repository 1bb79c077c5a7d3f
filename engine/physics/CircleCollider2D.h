#pragma once
#include "engine/physics/Collider2D.h"

namespace qm {

/// A circle; its world radius is `radius` times the larger of the object's world x and y scales.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

    static void Describe(FieldTable<CircleCollider2D>& f);

protected:
    void BuildShapes() override;

private:
    float radius_ = 0.5f;
};

} // namespace qm
