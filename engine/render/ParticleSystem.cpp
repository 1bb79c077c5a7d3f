#include "engine/render/ParticleSystem.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace qm {

void ParticleSystem::Awake()
{
    rng_ = seed;
    if (rng_ == 0) {
        rng_ = 2166136261u; // FNV-1a of the name
        for (char c : object().name) rng_ = (rng_ ^ static_cast<unsigned char>(c)) * 16777619u;
        if (rng_ == 0) rng_ = 1;
    }
    if (playOnAwake) Play();
}

float ParticleSystem::NextRandom()
{
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::Play()
{
    playing_ = true;
    elapsed_ = 0;
    emitDebt_ = 0;
    for (Vec2 b : bursts) {
        if (b.x <= 0) Emit(static_cast<int>(b.y));
    }
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Emit(int count)
{
    const Vec2 origin = node().Position2D();
    const float up = node().Rotation() + 90;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const float a = (up + (NextRandom() - 0.5f) * spreadAngle) * DEG2RAD;
        particles_.push_back({origin, Vec2{std::cos(a), std::sin(a)} * startSpeed, 0, std::max(startLifetime, 1e-3f)});
    }
}

void ParticleSystem::Update()
{
    const float dt = scene().clock().deltaTime;
    const Vec2 g{0, -9.81f * gravityModifier};
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.vel += g * dt;
        p.pos += p.vel * dt;
        ++i;
    }
    if (!playing_) return;
    const float before = elapsed_;
    elapsed_ += dt;
    for (Vec2 b : bursts) {
        if (b.x > before && b.x <= elapsed_) Emit(static_cast<int>(b.y));
    }
    emitDebt_ += rateOverTime * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (elapsed_ >= duration) {
        if (loop) {
            elapsed_ -= duration;
            for (Vec2 b : bursts) {
                if (b.x <= elapsed_) Emit(static_cast<int>(b.y));
            }
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::Submit(DrawContext& dc)
{
    if (!sprite || particles_.empty()) return;
    const SpriteAtlas& atlas = *sprite.Atlas();
    const SpriteFrame& f = sprite.Frame();
    const float aw = static_cast<float>(atlas.Width()), ah = static_cast<float>(atlas.Height());
    const UvRect uv{static_cast<float>(f.x) / aw, static_cast<float>(f.y) / ah, static_cast<float>(f.x + f.w) / aw,
                    static_cast<float>(f.y + f.h) / ah};
    for (const Particle& p : particles_) {
        const float t = p.age / p.life;
        const float h = 0.5f * Lerp(startSize, endSize, t);
        const Vec2 c[4] = {p.pos + Vec2{-h, -h}, p.pos + Vec2{h, -h}, p.pos + Vec2{h, h}, p.pos + Vec2{-h, h}};
        dc.Quad(atlas, c, uv, Lerp(startColor, endColor, t));
    }
}

void ParticleSystem::Describe(FieldTable<ParticleSystem>& f)
{
    f.Base<Drawable>()
        .Field("sprite", &ParticleSystem::sprite)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("seed", &ParticleSystem::seed)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear);
}

QM_COMPONENT(ParticleSystem)

} // namespace qm
