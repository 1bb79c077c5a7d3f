/*
 * Forwards static calls to the physics world of the current scene. The world is looked up anew on
 * each call and nothing is kept here, so after a scene change the calls act on the new scene's
 * world, with that world's gravity and layer settings.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace qm {
namespace {
PhysicsWorld& World() { return PhysicsWorld::Of(Scene::Current()); }
} // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask)
{
    return World().Raycast(origin, direction, distance, mask);
}
Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) { return World().OverlapPoint(point, mask); }
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask)
{
    return World().OverlapCircleAll(center, radius, mask);
}
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }
// The matrix stores which layers collide, so the answer is turned round.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return !World().Matrix().Collides(a, b); }
Vec2 Physics2D::Gravity() { return World().Gravity(); }
void Physics2D::SetGravity(Vec2 g) { World().SetGravity(g); }
bool Physics2D::AutoSimulation() { return World().AutoSimulation(); }
void Physics2D::SetAutoSimulation(bool on) { World().SetAutoSimulation(on); }

} // namespace qm
