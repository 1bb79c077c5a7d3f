#pragma once
// MetaballParticleClass: the component on every liquid droplet. Its collider is
// tagged "Metaball_liquid"; `isMagma` tells lava from water for everything the
// droplet touches.
#include "engine/scene/ComponentType.h"

class MetaballParticleClass : public qm::Component {
public:
    bool isMagma = false;

    static void Describe(qm::FieldTable<MetaballParticleClass>& f);
};
