#pragma once
// Physics2D: static access to the current scene's physics world, in the style
// game code expects. Each call acts on PhysicsWorld::Of(Scene::Current()).
#include <limits>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace qm {

class Collider2D;

class Physics2D {
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    /// The first collider on the layers of `mask` along the ray (see PhysicsWorld::Raycast).
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = INFINITE_DISTANCE,
                                LayerMask mask = LayerMask::All());
    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::All());
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = LayerMask::All());

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static Vec2 Gravity();
    static void SetGravity(Vec2 g);
    /// Physics steps run only while this is on (default on).
    static bool AutoSimulation();
    static void SetAutoSimulation(bool on);
};

} // namespace qm
