#pragma once
// What the game benchmarks share: a throw-away player record, and the game scene
// loaded headless until its home screen is ready.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/SceneSystem.h"

namespace qm {
class Scene;
}

namespace qm::bench {

/// A player record in a fresh temporary folder, set as the main store; both go with it.
class ScratchRecord {
public:
    explicit ScratchRecord(const std::string& name);
    ~ScratchRecord();
    ScratchRecord(const ScratchRecord&) = delete;
    ScratchRecord& operator=(const ScratchRecord&) = delete;
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

/// Loads the game scene into `scene` and runs frames until the home screen is ready (false if never).
bool StartGame(Scene& scene);

/// Wall time of the physics world's part of each physics step (Box2D, the world's bookkeeping
/// and the contact reports it delivers), taken by two systems ordered just around it.
class PhysicsStepClock final : public SceneSystem {
public:
    /// Installs the clock in `scene` (once) and returns it.
    static PhysicsStepClock& In(Scene& scene);
    /// Seconds of each step since the last Clear().
    const std::vector<double>& Steps() const { return steps_; }
    void Clear() { steps_.clear(); }

    void PhysicsStep(float) override { started_ = std::chrono::steady_clock::now(); }
    int Order() const override { return -101; }

private:
    friend class PhysicsStepClockEnd;
    std::chrono::steady_clock::time_point started_;
    std::vector<double> steps_;
};

} // namespace qm::bench
