#pragma once
// ParticleSystem: CPU particles. Emits `rateOverTime` particles a second and
// the bursts ([time, count] pairs, seconds into each cycle of `duration`) from
// its emission shape: a point (launched within `spreadAngle` degrees of the
// object's up), a disc or its rim, a box, or the drawn rectangle of a
// SpriteView (so that fire and ash can cover a plank of any size). Particles
// are pulled by gravity, slowed by drag, spin, grow and fade along their life
// (two ends or evenly spaced keys), may stretch along their speed (sparks) and
// may be drawn additively (fire, glows). Runs in game time. Its own random
// generator keeps effects from changing the game's random sequence.
//
// With `collision` on, particles meet the solid colliders of the physics world
// on every layer that the system's own object layer meets (the project's
// collision matrix; triggers never): each move is a ray, so no particle slips
// through a thin wall. A particle that meets one bounces (`bounce`: share of the
// speed into the surface that comes back), loses a share `dampen` of its speed
// and a share `lifetimeLoss` of its lifetime, and the collision is reported to
// ParticleCollisionListener components on both sides.
#include "engine/scene/FieldCodec.h"
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace qm {

class SpriteView;
class SceneObject;
class PhysicsWorld;

enum class ParticleShape : int {
    Cone = 0,   ///< from the object's position, within `spreadAngle` of its up
    Circle = 1, ///< inside a disc of `shapeRadius` (or on its rim with `shapeEdge`)
    Box = 2,    ///< inside a rectangle of `shapeBox`, rotated with the object
    Sprite = 3, ///< inside the drawn rectangle of `shapeSprite`, following its pose
};

class ParticleSystem : public Drawable {
public:
    Sprite sprite;
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5;
    float rateOverTime = 10;
    std::vector<Vec2> bursts; ///< [time, count]
    /// Per-particle start values: a random pick between the value and its Max when the Max is
    /// above it (a Max of 0 means no range).
    float startLifetime = 1, startLifetimeMax = 0;
    float startSpeed = 2, startSpeedMax = 0;
    float startSize = 0.2f, startSizeMax = 0;
    float startRotation = 0, startRotationMax = 0;     ///< degrees
    float angularVelocity = 0, angularVelocityMax = 0; ///< degrees a second
    float spreadAngle = 360;
    float gravityModifier = 0; ///< times 9.81 units/s² downwards
    float drag = 0;            ///< share of speed lost per second
    /// Size from `startSize` to `endSize` over the life (a particle started bigger ends
    /// proportionally bigger), or, when given, evenly spaced multipliers of its start size.
    float endSize = 0;
    std::vector<float> sizeOverLife;
    /// Colour from `startColor` to `endColor` over the life, or, when given, evenly spaced keys
    /// tinted by the particle's start colour (a random pick between `startColor` and
    /// `startColorMax` when that has any alpha).
    Rgba startColor = Rgba::White(), endColor{1, 1, 1, 0};
    Rgba startColorMax{0, 0, 0, 0};
    std::vector<Rgba> colorOverLife;
    /// Extra length along the direction of motion, in seconds of travel (0: square particles).
    float stretch = 0;
    bool additive = false;
    /// Particles move with the object instead of staying where they were emitted.
    bool localSpace = false;

    /// Particles meet the physics world's colliders (see the file comment).
    bool collision = false;
    float bounce = 0.5f;       ///< 0: stops dead against a surface, 1: comes back at full speed
    float dampen = 0;          ///< share of its speed a particle loses at each collision
    float lifetimeLoss = 0;    ///< share of its lifetime a particle loses at each collision
    float collisionRadius = 0.05f; ///< how far from a surface a particle that met it is put back

    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.5f;
    bool shapeEdge = false;
    Vec2 shapeBox{1, 1};
    Ref<SpriteView> shapeSprite;
    /// Launch away from the shape's centre (then `spreadAngle` scatters around that direction).
    bool radial = false;

    int maxParticles = 200;
    std::uint32_t seed = 0; ///< 0: derived from the object's name
    /// Called by name on every component of this object that has such a method once a
    /// non-looping cycle has ended and its last particle has died (a pooled effect puts itself
    /// back this way). Empty: nothing is called.
    std::string finishedMessage;

    /// Starts (or restarts) a cycle of emission.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Removes every live particle.
    void Clear() { particles_.clear(); }
    /// Emits `count` particles at once.
    void Emit(int count);
    /// Emits from `sv`'s drawn rectangle from now on (shape Sprite).
    void EmitFromSprite(SpriteView& sv);
    bool IsPlaying() const { return playing_; }
    /// Emitting, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// World positions of the live particles (tests and tools).
    std::vector<Vec2> ParticlePositions() const;

    void Awake() override;
    void Update() override;
    void Submit(DrawContext& dc) override;
    static void Describe(FieldTable<ParticleSystem>& f);

private:
    struct Particle {
        Vec2 pos, vel;
        float age, life, size, rot, spin;
        Rgba tint;
    };
    float NextRandom();
    float Pick(float lo, float hi);
    /// A start point (world) and the shape's centre for radial launches.
    void SamplePoint(Vec2& point, Vec2& centre);
    Vec2 Origin() const;
    Rgba ColorAt(const Particle& p, float t) const;
    /// Moves `p` by `step` (world), bouncing on what it meets; the object met, or nullptr.
    SceneObject* Collide(Particle& p, Vec2 origin, Vec2 step, PhysicsWorld& world, LayerMask mask);
    void ReportCollisions(const std::vector<SceneObject*>& met);
    float SizeAt(const Particle& p, float t) const;

    std::vector<Particle> particles_;
    std::uint32_t rng_ = 0;
    float elapsed_ = 0, emitDebt_ = 0;
    bool playing_ = false;
    bool finishedSent_ = true;
};

} // namespace qm

QM_ENUM_VALUES(qm::ParticleShape, 0, 3)
