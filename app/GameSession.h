#pragma once
// Helpers shared by the headless commands: the player record, the game scene,
// and playing one level through the real flow.
#include <optional>
#include <string>

#include "engine/scene/Scene.h"
#include "game/core/GameMode.h"

namespace qm::app {

/// Opens the player record in the data folder (PrefStore::Main()).
void OpenPlayerRecord();
/// Loads the game scene into `scene` and runs frames until the home screen is ready.
/// Returns false (with a message) when the scene cannot be loaded.
bool StartGameScene(Scene& scene, std::string& error);

struct LevelRun {
    GameMode mode = GameMode::Block;
    int level = 1;
    std::string templatePath; ///< a level file to play instead of the catalogue's
    double seconds = 30;      ///< game time to play after the level is set up
};

struct LevelOutcome {
    int verdict = 0; ///< 1 win, -1 lose, 0 none
    std::optional<double> verdictAt; ///< game seconds after the level was set up
};

/// Starts the level through the menus' path (fade, set-up) and plays it until its verdict or
/// `seconds` of game time; `onStart` runs once the level is set up.
LevelOutcome PlayLevel(Scene& scene, const LevelRun& run, const std::function<void()>& onStart = {});

} // namespace qm::app
