#pragma once
// ParticleCollisionListener: a component that wants to know when particles of a
// colliding ParticleSystem meet a collider. The system tells every listener on
// its own object (with the object met) and every listener on the object met
// (with the system's object), at most once per pair and frame, after it has
// moved its particles. Listeners may deactivate objects; destroying is
// deferred as always.
namespace qm {

class SceneObject;

class ParticleCollisionListener {
public:
    virtual ~ParticleCollisionListener() = default;
    /// Particles of a system touched `other` this frame (see above for which side is which).
    virtual void OnParticleCollision(SceneObject& other) = 0;
};

} // namespace qm
