/*
 * Sets benchmarks up with a temporary preference store, a headless start of the game scene and a
 * timer for physics steps. The timer is a pair of systems around order -100: the one at -101
 * stamps the start, the one at -99 appends the elapsed seconds to the first one's list.
 */
#include "GameBench.h"

#include <unistd.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefStore.h"
#include "game/core/Controller.h"

namespace qm::bench {

ScratchRecord::ScratchRecord(const std::string& name)
    : dir_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
{
    std::filesystem::create_directories(dir_);
    Log::SetConsoleLevel(LogLevel::Error);
    PrefStore::SetMain(std::make_unique<PrefStore>((dir_ / "prefs.db").string()));
}

ScratchRecord::~ScratchRecord()
{
    // The store goes first because its database file lies in the folder removed next.
    PrefStore::SetMain(nullptr);
    std::error_code ignored;
    // With an error code, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(dir_, ignored);
}

bool StartGame(Scene& scene)
{
    scene.LoadScene(*Resources::LoadTemplate("scenes/Game"));
    // Gives up after 600 frames, ten seconds of game time.
    for (int i = 0; i < 600 && !(Controller::Instance && Controller::Instance->isReady); ++i) scene.Frame(1.0f / 60);
    return Controller::Instance && Controller::Instance->isReady;
}

class PhysicsStepClockEnd final : public SceneSystem {
public:
    PhysicsStepClock* start = nullptr;
    void PhysicsStep(float) override
    {
        // Nothing is recorded until In() has linked the two systems.
        if (start) start->steps_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start->started_).count());
    }
    int Order() const override { return -99; } // the physics world steps at -100
};

PhysicsStepClock& PhysicsStepClock::In(Scene& scene)
{
    PhysicsStepClock& c = scene.System<PhysicsStepClock>();
    scene.System<PhysicsStepClockEnd>().start = &c;
    return c;
}

} // namespace qm::bench
