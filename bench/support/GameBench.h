#pragma once
// What the game benchmarks share: a throw-away player record, and the game scene
// loaded headless until its home screen is ready.
#include <filesystem>
#include <string>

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

} // namespace qm::bench
