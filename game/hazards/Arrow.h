#pragma once
// Arrow: one pooled arrow (the rock pool's type 3), shot by archer goblins and
// arrow traps. It flies straight, untouched by gravity, and sticks in the first
// thing it hits: it vanishes at once in an actor, after a second in a pin, and
// stays in a wall until the pool is cleared. What it does to the actor it hits
// is that actor's own contact rule for the arrow's tag (see docs/levels.md).
#include "engine/core/Math.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentType.h"

class Arrow : public qm::Component {
public:
    /// Launches along `angle` (the arrow's right-hand axis) from `pos`, with `force` as an impulse.
    void ShootAngle(qm::Vec3 pos, qm::Vec3 angle, qm::Vec3 force);
    /// Launches from `pos` with local scale `scale` (its x sign is the way it points) and no turn.
    void Shoot(qm::Vec3 pos, qm::Vec3 scale, qm::Vec3 force);
    void Hide();

    bool IsStuck() const { return cc && !cc->enabled(); }
    bool IsHiding() const { return isHiding; }

    static void Describe(qm::FieldTable<Arrow>& f);

    void OnContactBegin(const qm::Contact2D& c) override;

private:
    void Cache();
    void Launch(qm::Vec3 pos, qm::Vec3 force);

    qm::Ref<qm::Node> _transform;
    qm::Ref<qm::Body2D> rb;
    qm::Ref<qm::Collider2D> cc;
    bool isHiding = false;
};
