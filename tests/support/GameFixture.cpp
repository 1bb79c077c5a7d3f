/*
 * Sets up the process-wide state that a game test needs, then drives the scene by hand in steps of
 * a sixtieth of a second. SetUp installs the store, asset roots, clock and random seed before it
 * creates the scene, and TearDown destroys the scene before it takes them away. StartGame needs
 * the scene from SetUp.
 */
#include "support/GameFixture.h"

#include <chrono>

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/scene/Resources.h"
#include "engine/store/PrefStore.h"
#include "game/core/Controller.h"

namespace qm::test {

void GameFixture::SetUp()
{
    PrefStore::SetMain(std::make_unique<PrefStore>(data.File("prefs.db")));
    Resources::SetRoots({assets.Path(), QM_GENERATED_ASSETS, QM_SOURCE_ASSETS});
    WallClock::Set(std::chrono::sys_days(std::chrono::year(2026) / 12 / 23) + std::chrono::hours(12));
    Random::Seed(1);
    scene = std::make_unique<Scene>();
}

void GameFixture::TearDown()
{
    scene.reset();
    WallClock::Set(std::nullopt);
    Resources::SetRoots({QM_GENERATED_ASSETS, QM_SOURCE_ASSETS});
    PrefStore::SetMain(nullptr);
}

void GameFixture::StartGame()
{
    scene->LoadScene(*Resources::LoadTemplate("scenes/Game"));
    // Waits at most 300 frames, five seconds of game time; the assertion below then reports a game
    // that never became ready.
    for (int i = 0; i < 300 && !(Controller::Instance && Controller::Instance->isReady); ++i) scene->Frame(1.0f / 60);
    ASSERT_TRUE(Controller::Instance && Controller::Instance->isReady);
}

void GameFixture::WriteLevel(GameMode mode, int level)
{
    assets.Write(std::string("levels/") + ModeName(mode) + "/Level " + std::to_string(level) + ".json",
                 R"({"name": "Level", "components": [{"$type": "SimpleLevelMap"}],
                     "children": [{"name": "master", "children": [{"name": "Dynamic", "children": [{"name": "thing"}]}]}]})");
    Resources::Forget();
}

void GameFixture::RunFrames(int n)
{
    for (int i = 0; i < n; ++i) scene->Frame(1.0f / 60);
}

} // namespace qm::test
