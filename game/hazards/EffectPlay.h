#pragma once
// Playing and reading a particle effect together with the particle systems
// below it, the way an effect made of several layers (flash, fire, smoke,
// debris) is started as one.
#include "engine/render/ParticleSystem.h"

namespace effect {
/// Plays `ps` and every particle system below its object.
void PlayAll(qm::ParticleSystem& ps);
/// `ps` or a particle system below it still emits or has live particles.
bool AnyAlive(const qm::ParticleSystem& ps);
} // namespace effect
