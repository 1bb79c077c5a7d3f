/*
 * Draws all its numbers from one shared four-word state, which Next steps forward. An extra or
 * reordered draw therefore changes everything that follows for the same seed. The state has no
 * lock.
 */
#include "engine/core/Random.h"

namespace qm {
namespace {
// xoshiro256** seeded by splitmix64: fast, and the same sequence on every
// platform (the standard library's distributions are not).
std::uint64_t state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};

std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::Seed(std::uint64_t seed)
{
    // SplitMix moves seed on through its reference, so the four words differ. Even seed 0 avoids
    // the all-zero state, which Next could not leave.
    for (auto& s : state) s = SplitMix(seed);
}

std::uint64_t Random::Next()
{
    const std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

float Random::Value()
{
    // 24 random bits over 2^24 - 1 gives every value in [0, 1] including both ends.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max)
{
    if (max <= min) return min;
    // Widened first, as max - min can overflow an int. Range(2, 5) has span 3 and gives 2, 3 or 4.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

Vec2 Random::InsideUnitCircle()
{
    for (;;) {
        // Points of the square outside the circle are thrown away, which keeps the spread even;
        // the number of draws used varies.
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrLength() <= 1.0f) return p;
    }
}

Vec3 Random::InsideUnitSphere()
{
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

} // namespace qm
