#pragma once
// DragonFire: sits on a dragon's flame. Every hero, princess, chest, goblin or
// spider a flame particle touches burns (each actor's own Burn(): a dead one
// still smokes), and so does a sword. What else the flame meets it only bounces
// off; wooden doors and planks catch from the flame's fire layer by themselves.
#include "engine/render/ParticleCollision.h"
#include "engine/scene/ComponentType.h"

class DragonFire : public qm::Component, public qm::ParticleCollisionListener {
public:
    void OnParticleCollision(qm::SceneObject& other) override;
};
