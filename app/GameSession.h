#pragma once
// Helpers shared by the headless commands: the player record, the game scene,
// and playing one level through the real flow.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Scene.h"
#include "game/core/GameMode.h"

namespace qm {
class InputScript;
}

namespace qm::app {

class Options;

/// Makes `dir` (a folder named with --data-dir) the data folder, creating it if missing. A name
/// that is empty is a UsageError; one that is a file, lies under a file, or cannot be made or
/// written to throws a std::runtime_error saying so (exit 1): a folder the user named is used as
/// named or not at all. (The game's own default folder going bad is the record's business: it
/// plays on in memory and tells the player.)
void UseDataDir(const std::string& dir);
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
    bool untilVerdict = true; ///< stop at the verdict (otherwise play all of `seconds`)
    /// The random generator is seeded with this when the level starts, so a play depends on the seed
    /// and its input only, however the game got there.
    long seed = 1;
};

struct LevelOutcome {
    int verdict = 0; ///< 1 win, -1 lose, 0 none
    std::optional<double> verdictAt; ///< game seconds after the level was set up
    std::string loadError;            ///< why the level was not played (one line), or empty
};

/// Reads --mode, --level, --template (a level file) and --seconds into a run, checking that
/// the level exists; bad values are UsageErrors.
LevelRun ParseLevelRun(const Options& o, double defaultSeconds);
/// Reads --input; none when the option is absent, a UsageError when the script is bad.
std::shared_ptr<InputScript> ParseInputScript(const Options& o);

/// Starts the level through the menus' path (fade, set-up) and plays it until its verdict or
/// `seconds` of game time; `onStart` runs once the level is set up.
LevelOutcome PlayLevel(Scene& scene, const LevelRun& run, const std::function<void()>& onStart = {});

/// The first half of PlayLevel: starts the level and runs frames until it is set up (false when it
/// never is). The level's clock (LevelSeconds) starts there.
bool StartLevel(Scene& scene, const LevelRun& run);
/// Game seconds since the level being played was set up.
double LevelSeconds(const Scene& scene);
/// The verdict so far of the level being played (and when it came).
LevelOutcome CurrentOutcome();
/// Runs one frame of the fixed headless length.
void StepFrame(Scene& scene);

} // namespace qm::app
