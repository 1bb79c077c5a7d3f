/*
 * Switches a rock between kinematic and dynamic by comparing its height with the camera's. It
 * starts kinematic, and Update does nothing until DoStart has set isActive.
 */
#include "game/liquid/RockBlock.h"

#include "engine/scene/SceneObject.h"
#include "game/core/CameraShake.h"

using namespace qm;

void RockBlock::Start()
{
    rb = GetComponent<Body2D>();
    if (rb) {
        rb->SetBodyType(BodyType2D::Kinematic);
        rb->SetUseFullKinematicContacts(true);
    }
    if (CameraShake::Instance) cam = &CameraShake::Instance->node();
    StartRoutine(DoStart());
}

Routine RockBlock::DoStart()
{
    co_await Seconds(0.01f);
    isActive = true;
}

void RockBlock::Update()
{
    if (!isActive || !rb) return;
    // With the camera at y 10 the limit is 5: a rock at 4 freezes, one at 6 falls, and exactly 5
    // changes nothing.
    const float threshold = (cam ? cam->LocalPosition().y : 0.0f) - BELOW_VIEW;
    const float y = rb->Position().y;
    if (rb->bodyType() == BodyType2D::Dynamic && y < threshold) {
        rb->SetBodyType(BodyType2D::Kinematic);
        rb->SetUseFullKinematicContacts(true);
        // A kinematic body would otherwise keep drifting at its old velocity.
        rb->SetVelocity({});
        rb->SetAngularVelocity(0);
    } else if (rb->bodyType() == BodyType2D::Kinematic && y > threshold) {
        rb->SetBodyType(BodyType2D::Dynamic);
    }
}

QM_COMPONENT(RockBlock)
