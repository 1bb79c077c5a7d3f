#include "game/hazards/Arrow.h"

#include <cmath>

#include "engine/physics/Contact2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/Character.h"

void Arrow::Cache()
{
    if (!rb) rb = GetComponent<qm::Body2D>();
    if (!cc) cc = GetComponent<qm::Collider2D>();
    if (!_transform) _transform = &node();
}

void Arrow::Launch(qm::Vec3, qm::Vec3 force)
{
    isHiding = false;
    if (cc) cc->SetEnabled(true);
    // The node is placed first: a pooled arrow's body joins the world where its node is.
    object().SetActive(true);
    if (!rb) return;
    rb->SetPosition(qm::Vec2(_transform->Position()));
    rb->SetRotation(_transform->Rotation());
    rb->SetAngularVelocity(0);
    rb->SetGravityScale(0);
    rb->SetSimulated(true);
    // The impulse from rest, as a velocity: a body that joins the world this frame keeps it.
    rb->SetVelocity(qm::Vec2(force) * (1.0f / (rb->mass() > 0 ? rb->mass() : 1.0f)));
}

void Arrow::ShootAngle(qm::Vec3 pos, qm::Vec3 angle, qm::Vec3 force)
{
    Cache();
    _transform->SetLocalPosition(pos);
    _transform->SetLocalScale({1, 1, 1});
    _transform->SetLocalRotation(std::atan2(angle.y, angle.x) * 57.29578f);
    Launch(pos, force);
}

void Arrow::Shoot(qm::Vec3 pos, qm::Vec3 scale, qm::Vec3 force)
{
    Cache();
    _transform->SetLocalPosition(pos);
    _transform->SetLocalScale(scale);
    _transform->SetLocalRotation(0);
    Launch(pos, force);
}

void Arrow::Hide() { object().SetActive(false); }

void Arrow::OnContactBegin(const qm::Contact2D& c)
{
    if (!cc || !cc->enabled() || !c.object) return;
    // It sticks where it hit.
    if (rb) rb->SetSimulated(false);
    cc->SetEnabled(false);
    if (c.object->GetComponentInParent<Character>()) {
        object().SetActive(false);
        return;
    }
    if (!isHiding && c.object->CompareTag("Pin")) {
        isHiding = true;
        Invoke("Hide", 1.0f);
    }
}

void Arrow::Describe(qm::FieldTable<Arrow>& f) { f.Method("Hide", &Arrow::Hide); }

QM_COMPONENT(Arrow)
