#pragma once
// Hero: the player's character.
#include "game/actors/Character.h"

class Hero : public Character {
public:
    bool isSad = false;
    /// The face the hero makes when the treasure is being lost.
    void SadFace() { isSad = true; }
};
