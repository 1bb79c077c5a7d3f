/*
 * Start schedules Release, which deactivates the object `after` seconds later.
 */
#include "game/maps/TimedRelease.h"

#include "engine/scene/SceneObject.h"

void TimedRelease::Start() { Invoke("Release", after); }

void TimedRelease::Release() { object().SetActive(false); }

QM_COMPONENT(TimedRelease)
