/*
 * Turns a fresh press on the level into a point query at the pointer's world position and forwards
 * it to the TouchListener on the collider found there.
 */
#include "game/input/MouseDectector.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/input/TouchListener.h"

using namespace qm;

void MouseDectector::Describe(FieldTable<MouseDectector>& f)
{
    f.Field("myCam", &MouseDectector::myCam).Field("_layerMask", &MouseDectector::_layerMask);
}

void MouseDectector::Update()
{
    const InputSystem& input = scene().System<InputSystem>();
    // A press the interface took (a button over the level) is not the level's.
    if (!input.PointerWentDown() || input.Pointer().pressOnInterface) return;
    Collider2D* hit = scene().System<PhysicsWorld>().OverlapPoint(input.Pointer().world, _layerMask);
    if (!hit) return;
    // Only the one collider the query returns is asked; without an enabled listener on it the
    // press goes no further.
    if (auto* listener = hit->object().GetComponent<TouchListener>(); listener && listener->isActiveAndEnabled()) listener->Forward();
}

QM_COMPONENT(MouseDectector)
