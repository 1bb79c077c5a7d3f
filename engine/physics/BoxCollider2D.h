#pragma once
#include "engine/physics/Collider2D.h"

namespace qm {

/// A rectangle of `size` centred on the collider's offset, turned with its object.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);

    static void Describe(FieldTable<BoxCollider2D>& f);

protected:
    void BuildShapes() override;

private:
    Vec2 size_{1, 1};
};

} // namespace qm
