#pragma once
// What the goblins and the spider share: walking a loop of patrol points, the
// sweeping scan that looks for something to run to, and the small motions
// (face, stop, play) every enemy frame is made of.
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Math.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Node.h"

class Character;

namespace enemies {

constexpr float SCAN_STEP = 0.15707964f;        // pi/20: one scan angle per frame
constexpr float SWEEP_END = 1.9634955f;         // 5pi/8 past the sweep's offset
constexpr float SWEEP_RESTART = 1.2566371f;     // 2pi/5 past it
constexpr float SWEEP_SHIFT = 0.034906585f;     // each sweep starts 2 degrees lower
constexpr float SWEEP_SHIFT_MAX = 0.34906584f;  // and wraps after 20 degrees
constexpr float SCAN_LENGTH = 10.0f;
constexpr float WALK_SPEED = 0.7f;

inline void Play(qm::SkeletonAnimation* a, const std::string& name, bool loop)
{
    if (a) a->SetAnimation(name, loop);
}
inline void Queue(qm::SkeletonAnimation* a, const std::string& name, bool loop)
{
    if (a) a->AddAnimation(name, loop);
}
inline void SetVelocityX(qm::Body2D* rb, float vx)
{
    if (rb) rb->SetVelocity({vx, rb->Velocity().y});
}

/// The patrol points: the local positions of `waypoint`'s children, in order.
std::vector<qm::Vec3> PatrolPoints(const qm::Node* waypoint);

/// One frame of the spider's and the archer's patrol: first waits out `idleTimer`; then, within 0.4 of
/// the point `count`, stops, plays "idle" and waits 3 s before the next point; otherwise walks to it,
/// turning and playing `run` as it sets off (`first`).
void StepPatrol(qm::Node& self, qm::Body2D& rb, qm::SkeletonAnimation* anim, const char* run,
                const std::vector<qm::Vec3>& points, int& count, float& idleTimer, bool& first, float dt);

/// Moves the sweep on after a scan: past its end it starts again 2 degrees lower.
void AdvanceSweep(float& angle, float& deltaAngle);

/// The first collider along the ray from `origin` in `dir` (length 10, `mask`).
qm::RaycastHit2D Look(qm::Vec2 origin, qm::Vec2 dir, qm::LayerMask mask);

/// The actor whose collider `n` is (on the object or above it), or null.
Character* ActorOf(qm::Node& n);

/// Sorting order of a dead enemy's rig: drawn behind the living.
void SendBack(qm::SkeletonAnimation* a, int order);

} // namespace enemies
