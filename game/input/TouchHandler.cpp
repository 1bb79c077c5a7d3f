/*
 * Reads the pointer's world position from the current scene's input system, and keeps a shared
 * pointer to the main camera of the scene that last started a handler.
 */
#include "game/input/TouchHandler.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

using namespace qm;

Camera* TouchHandler::cam = nullptr;

void TouchHandler::Start() { cam = Camera::Main(scene()); }

void TouchHandler::OnDestroy()
{
    // A camera belonging to another scene is left in place.
    if (cam && &cam->scene() == &scene()) cam = nullptr;
}

Vec3 TouchHandler::GetMousePosition()
{
    if (!Scene::HasCurrent()) return {};
    const Vec2 p = Scene::Current().System<InputSystem>().Pointer().world;
    return {p.x, p.y, 0};
}

QM_COMPONENT(TouchHandler)
