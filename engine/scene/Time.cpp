/*
 * Answers each time query from the clock of whichever scene is current at the moment of the call,
 * keeping no state of its own.
 */
#include "engine/scene/Time.h"

#include "engine/scene/Scene.h"

namespace qm {

float Time::DeltaTime()
{
    const Clock& c = Scene::Current().clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::UnscaledDeltaTime() { return Scene::Current().clock().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Scene::Current().clock().fixedDeltaTime; }
float Time::TimeSinceStart() { return static_cast<float>(Scene::Current().clock().time); }
float Time::UnscaledTimeSinceStart() { return static_cast<float>(Scene::Current().clock().unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(Scene::Current().clock().unscaledTime); }
float Time::TimeScale() { return Scene::Current().clock().timeScale; }
// A negative scale is stored as 0, so -0.5 becomes 0, while large values pass unchanged.
void Time::SetTimeScale(float scale) { Scene::Current().clock().timeScale = scale < 0 ? 0 : scale; }
std::uint64_t Time::FrameCount() { return Scene::Current().clock().frameCount; }

} // namespace qm
