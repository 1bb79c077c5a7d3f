#pragma once
// Enemy: a marker component with no behaviour of its own. What makes an object
// an enemy to the maps is its tag ("Goblin", "Spider"); this only names the
// kind in a template.
#include "engine/scene/ComponentType.h"

class Enemy : public qm::Component {
public:
    static void Describe(qm::FieldTable<Enemy>&) {}
};
