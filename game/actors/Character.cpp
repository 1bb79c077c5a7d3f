#include "game/actors/Character.h"

void Character::Kill(qm::Vec3) { Die("die"); }
void Character::Kill(Character*) { Die("die"); }
void Character::Die(const std::string&) { isDead = true; }
void Character::Burn() { Die("die"); }
