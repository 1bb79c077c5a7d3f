#pragma once
// BurningWood: what a wooden door and a wooden plank share. Anything on the
// fire layer that touches the wood, and lava, sets it alight: it blazes, fades
// out over twenty frames and is gone, leaving ash. A flame's particles on the
// fire layer (a dragon's breath) set it alight as a fire collider does.
#include "engine/physics/Contact2D.h"
#include "engine/render/ParticleCollision.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class BurningWood : public qm::Component, public qm::ParticleCollisionListener {
public:
    /// Colliders on this layer set wood alight.
    static constexpr int FIRE_LAYER = 18;
    /// Alpha lost per frame once the wood has caught.
    static constexpr float FADE_PER_FRAME = 0.05f;

    bool IsBurning() const { return isDead; }
    /// The burning itself: flames, a moment, the fade, the ash.
    qm::Routine DoBurnt();

    void OnContactBegin(const qm::Contact2D& c) override;
    void OnTriggerEnter(qm::Collider2D& other) override;
    void OnParticleCollision(qm::SceneObject& other) override { Touched(other); }

protected:
    qm::Ref<qm::SpriteView> sr;

private:
    void Touched(const qm::SceneObject& other);
    bool isDead = false;
};
