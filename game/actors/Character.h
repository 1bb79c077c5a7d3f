#pragma once
// Character: the base of every actor whose life decides a level.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Character : public qm::Component {
public:
    bool isDead = false;
    bool canPlaySFX = true;

    virtual void Kill(qm::Vec3 pos);
    virtual void Kill(Character* other);
    virtual void Die(const std::string& anim);
    virtual void Burn();
};
