#pragma once
// The one seeded random generator. Every random choice of the game goes
// through it, so a headless run with the same seed is reproducible.
#include <cstdint>

#include "engine/core/Math.h"

namespace qm {

class Random {
public:
    static void Seed(std::uint64_t seed);
    /// Uniform in [0, 1].
    static float Value();
    /// Uniform float in [min, max].
    static float Range(float min, float max);
    /// Uniform int in [min, max) (max exclusive); returns min when max <= min.
    static int Range(int min, int max);
    /// Uniform point inside the unit disc / unit sphere.
    static Vec2 InsideUnitCircle();
    static Vec3 InsideUnitSphere();

private:
    static std::uint64_t Next();
};

} // namespace qm
