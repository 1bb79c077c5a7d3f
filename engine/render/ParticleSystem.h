#pragma once
// ParticleSystem: simple CPU particles. Emits `rateOverTime` particles a second
// and the bursts ([time, count] pairs, seconds into each cycle of `duration`),
// each launched at `startSpeed` within `spreadAngle` degrees of the object's up,
// pulled by gravity, growing from `startSize` to `endSize` and fading from
// `startColor` to `endColor` over its life. Runs in game time. Its own random
// generator keeps effects from changing the game's random sequence.
#include <cstdint>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace qm {

class ParticleSystem : public Drawable {
public:
    Sprite sprite;
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5;
    float rateOverTime = 10;
    std::vector<Vec2> bursts; ///< [time, count]
    float startLifetime = 1;
    float startSpeed = 2;
    float spreadAngle = 360;
    float gravityModifier = 0; ///< times 9.81 units/s² downwards
    float startSize = 0.2f, endSize = 0;
    Rgba startColor = Rgba::White(), endColor{1, 1, 1, 0};
    int maxParticles = 200;
    std::uint32_t seed = 0; ///< 0: derived from the object's name

    /// Starts (or restarts) a cycle of emission.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Removes every live particle.
    void Clear() { particles_.clear(); }
    /// Emits `count` particles at once.
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    void Awake() override;
    void Update() override;
    void Submit(DrawContext& dc) override;
    static void Describe(FieldTable<ParticleSystem>& f);

private:
    struct Particle {
        Vec2 pos, vel;
        float age, life;
    };
    float NextRandom();

    std::vector<Particle> particles_;
    std::uint32_t rng_ = 0;
    float elapsed_ = 0, emitDebt_ = 0;
    bool playing_ = false;
};

} // namespace qm
