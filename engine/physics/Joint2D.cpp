/*
 * Enlists the joint with its scene's physics world while enabled; the Box2D joint is made later,
 * when that world syncs.
 */
#include "engine/physics/Joint2D.h"

#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace qm {

void Joint2D::Describe(FieldTable<Joint2D>& f)
{
    f.Field("connectedBody", &Joint2D::connectedBody)
        .Field("anchor", &Joint2D::anchor)
        .Field("connectedAnchor", &Joint2D::connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor)
        .Field("enableCollision", &Joint2D::enableCollision);
}

Body2D* Joint2D::body() const { return GetComponent<Body2D>(); }

void Joint2D::OnEnable() { PhysicsWorld::Of(scene()).AddJoint(*this); }
void Joint2D::OnDisable()
{
    // AddJoint sets world_ and RemoveJoint clears it, so disabling a joint that is not enlisted
    // does nothing.
    if (world_) world_->RemoveJoint(*this);
}

} // namespace qm
