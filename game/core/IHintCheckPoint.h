#pragma once
// A step of a level's solution that the hint and the tutorial hand can point at.
#include "engine/core/Math.h"

class IHintCheckPoint {
public:
    virtual ~IHintCheckPoint() = default;
    /// Whether the player has already done this step (pulled the pin, cut the rope...).
    virtual bool IsPassed() = 0;
    /// Where the tutorial hand should point.
    virtual qm::Vec3 GetPos() = 0;
};
