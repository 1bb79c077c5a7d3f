#pragma once
// Character: the base of every actor whose life decides a level (the hero, the
// princess and the chests, the enemies). It holds the actor's body, its dead
// flag and fire, the four ways the rest of the game harms an actor, and the
// shared landing thud.
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

class Character : public qm::Component {
public:
    /// Set once by the actor's death; every harmful handler does nothing while it is set.
    bool isDead = false;

    /// Something at world position `pos` kills this actor (a trap, a bomb, a blade).
    virtual void Kill(qm::Vec3 pos) = 0;
    /// `other` attacks this actor in melee. Only the hero answers it.
    virtual void Kill(Character* other);
    /// Dies now, playing the animation `anim` (names are per actor).
    virtual void Die(const std::string& anim) = 0;
    /// Fire hits the actor.
    virtual void Burn() = 0;

    qm::Body2D* GetRB() const { return rb.Get(); }
    /// Plays the landing thud when a landing is hard enough: with a collision, its largest normal
    /// impulse reaches 9 at the actor's feet; without one (a touch of the ground), the body is
    /// bouncing up faster than 0.5. At most one thud per 0.6 s.
    void CheckGround(const qm::Contact2D* collision = nullptr);
    /// Lights the actor's fire particles, if it has any.
    void SetFire();
    /// Lets the landing thud play again; called by name, after a delay.
    void ResetSFX() { canPlaySFX = true; }
    bool CanPlayLandingSound() const { return canPlaySFX; }

    static constexpr float LANDING_IMPULSE = 9.0f;
    /// Dead actors' bodies: heavy, on the layer of the dead.
    static constexpr int DEAD_LAYER = 20;
    static constexpr float DEAD_MASS = 10.0f;

    static void Describe(qm::FieldTable<Character>& f);

protected:
    qm::Ref<qm::Body2D> rb;
    qm::Ref<qm::ParticleSystem> firePS;
    bool canPlaySFX = true;
};
