/*
 * Turns command-line options into a level run and plays it headless in fixed steps of game time.
 * The order matters: the data folder is chosen first, then the record is opened in it, then
 * StartGameScene brings the scene to the home screen, and only then can StartLevel or PlayLevel
 * run, since they use the global controllers without checking them at the start. The loops that
 * run frames also end when a stop is requested, so their callers tell a stop from a failure
 * afterwards.
 */
#include "app/GameSession.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "app/Command.h"
#include "app/StopSignals.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/input/PointerAdapters.h"
#include "engine/scene/Resources.h"
#include "engine/store/PrefStore.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"

namespace qm::app {

// Game seconds per frame, so the limit of 600 frames used below is 10 seconds of game time.
constexpr float FRAME = 1.0f / 60;
/// The longest play a headless run accepts: an hour of game time.
constexpr double MAX_PLAY_SECONDS = 3600;

LevelRun ParseLevelRun(const Options& o, double defaultSeconds)
{
    LevelRun run;
    const std::string modeText = o.Get("mode", "Block");
    if (!ParseMode(modeText, run.mode)) throw UsageError("unknown mode '" + modeText + "' (Block, Gold, Tower, Goblin, Sword)");
    run.level = static_cast<int>(o.Integer("level", 1));
    // A level file given with --template needs no place in the mode's catalogue, so its level
    // number is not checked.
    if (!o.Has("template") && (run.level < 1 || run.level > ModeLevelCount(run.mode))) {
        throw UsageError("level " + std::to_string(run.level) + " is not in mode " + modeText);
    }
    // The range test below is written as !(seconds > 0), which would refuse NaN as well as zero
    // and negative numbers.
    run.seconds = o.Number("seconds", defaultSeconds);
    run.seed = o.Integer("seed", 1);
    // A play longer than an hour of game time is a typing slip, not a test.
    if (!(run.seconds > 0) || run.seconds > MAX_PLAY_SECONDS) {
        throw UsageError("--seconds wants game seconds above 0 and at most " + std::to_string(static_cast<int>(MAX_PLAY_SECONDS)));
    }
    if (o.Has("template")) {
        run.templatePath = o.Get("template");
        if (!std::filesystem::is_regular_file(run.templatePath)) throw UsageError("no level file '" + run.templatePath + "'");
    } else {
        if (run.level < 1 || run.level > ModeLevelCount(run.mode)) {
            throw UsageError("level " + std::to_string(run.level) + " is not in mode " + modeText);
        }
        if (!Resources::Find("levels/" + LevelManager::LevelPath(run.level, run.mode) + ".json")) {
            throw UsageError("no level file for " + LevelManager::LevelPath(run.level, run.mode));
        }
    }
    return run;
}

std::shared_ptr<InputScript> ParseInputScript(const Options& o)
{
    if (!o.Has("input")) return nullptr;
    try {
        // A bad script is turned into a UsageError so that it ends like any other bad argument,
        // with exit code 2.
        return std::make_shared<InputScript>(InputScript::Parse(o.Get("input")));
    } catch (const InputScriptError& e) {
        throw UsageError(std::string("--input: ") + e.what());
    }
}

void UseDataDir(const std::string& dir)
{
    namespace fs = std::filesystem;
    if (dir.empty()) throw UsageError("option --data-dir needs a folder, not an empty name");
    const std::string named = "--data-dir '" + dir + "'";
    // Passing ec selects the overloads that do not throw, so failures become the messages below.
    std::error_code ec;
    const fs::path path = fs::absolute(dir, ec);
    // The nearest part of the path that exists decides: a folder to make the rest in, or a file in the way.
    for (fs::path p = path; !p.empty(); p = p.parent_path()) {
        // A missing path counts as not existing and the loop climbs to its parent. For /tmp/a/b
        // where /tmp/a is a file, the climb stops at /tmp/a and the message says the folder lies
        // under it.
        const fs::file_status st = fs::status(p, ec);
        if (fs::exists(st)) {
            if (fs::is_directory(st)) break;
            if (p == path) throw std::runtime_error(named + " is a file, not a folder");
            throw std::runtime_error(named + " lies under '" + p.string() + "', which is a file, not a folder");
        }
        // The root is its own parent; without this test the climb would never end there.
        if (p == p.parent_path()) break;
    }
    fs::create_directories(path, ec);
    // Only ec tells of a failure: create_directories also returns false when the folder was there
    // already.
    if (ec) throw std::runtime_error("cannot make the folder " + named + ": " + ec.message());
    // A real write: permissions alone do not tell (root, read-only mounts, full disks).
    std::string probe = (path / ".write-check-XXXXXX").string();
    // mkstemp makes a new file and writes its real name over the X's in probe, so no existing file
    // is touched and the remove below gets the right name.
    const int fd = mkstemp(probe.data());
    if (fd < 0) throw std::runtime_error("cannot write in the folder " + named + ": " + std::strerror(errno));
    close(fd);
    fs::remove(probe, ec);
    // Set last, so a refused folder leaves the earlier setting alone. The path is absolute and
    // stays valid if the working directory changes.
    Paths::SetDataDir(path.string());
}

void OpenPlayerRecord()
{
    // The folder is read once here, so UseDataDir has to come earlier to have an effect on the log
    // and the record.
    const std::string dir = Paths::DataDir();
    Log::OpenFile(dir + "/quillmoor.log");
    PrefStore::SetMain(std::make_unique<PrefStore>(dir + "/prefs.db"));
}

bool StartGameScene(Scene& scene, std::string& error)
{
    auto t = Resources::TryLoadTemplate("scenes/Game");
    if (!t) {
        error = "the game scene (scenes/Game) cannot be loaded; see the log";
        return false;
    }
    scene.LoadScene(*t);
    ConnectPointer(scene); // headless: the main camera's own 1080×1920 view
    for (int i = 0; i < 600 && !(Controller::Instance && Controller::Instance->isReady) && !StopRequested(); ++i) scene.Frame(FRAME);
    // The loop ends on ready, on a stop or after 600 frames, so readiness is tested again. A
    // controller that is ready wins over a stop request that came in the same frame.
    if (!Controller::Instance || !Controller::Instance->isReady) {
        error = StopRequested() ? "stopped" : "the game scene did not reach the home screen";
        return false;
    }
    return true;
}

bool StartLevel(Scene& scene, const LevelRun& run)
{
    // Assigned for every start, so a path left by an earlier run does not carry over.
    LevelManager::overridePath = run.templatePath;
    GameController* gc = GameController::Instance;
    Random::Seed(static_cast<std::uint64_t>(run.seed));
    Controller::Instance->PlayChallenge(run.level, run.mode);
    // The fade takes about 2.6 s before the level is set up.
    bool started = false;
    // The fade is about 156 of these 600 frames; the rest is slack before the start counts as
    // failed.
    for (int i = 0; i < 600 && !started && !StopRequested(); ++i) {
        scene.Frame(FRAME);
        // The level number is compared too, so a map still selected from a level with another
        // number does not count as started.
        started = gc->levelManager && gc->levelManager->selectedLevelMap && gc->currentLevel == run.level && gc->canDrawPin;
        if (gc->levelManager && !gc->levelManager->loadError.empty()) break; // the level cannot be loaded
    }
    return started; // the level file stays overridden for the play (a retry loads it again)
}

double LevelSeconds(const Scene& scene) { return scene.clock().time - GameController::Instance->levelStartTime; }

LevelOutcome CurrentOutcome()
{
    const GameController* gc = GameController::Instance;
    LevelOutcome out;
    out.verdict = gc->verdict;
    // verdictAt stays unset while there is no verdict, so a missing time is not mistaken for 0
    // seconds.
    if (gc->verdict != 0) out.verdictAt = gc->verdictTime - gc->levelStartTime;
    return out;
}

void StepFrame(Scene& scene) { scene.Frame(FRAME); }

LevelOutcome PlayLevel(Scene& scene, const LevelRun& run, const std::function<void()>& onStart)
{
    LevelOutcome out;
    if (StartLevel(scene, run)) {
        // Called before the first frame of play, with the level already set up.
        if (onStart) onStart();
        // Time is tested before each frame, so a play may run up to one frame past run.seconds.
        // Without untilVerdict it goes on after the verdict.
        const GameController* gc = GameController::Instance;
        while (LevelSeconds(scene) < run.seconds && (gc->verdict == 0 || !run.untilVerdict) && !StopRequested()) scene.Frame(FRAME);
        out = CurrentOutcome();
    } else {
        const GameController* gc = GameController::Instance;
        // A stop is reported ahead of a load error. The controller is checked for null here,
        // unlike on the path where the level started.
        out.loadError = StopRequested() ? "stopped"
                        : gc && gc->levelManager && !gc->levelManager->loadError.empty() ? gc->levelManager->loadError : "the level did not start";
    }
    // Cleared whether or not the level started, so later loads are not overridden. A caller that
    // uses StartLevel directly has to do this itself.
    LevelManager::overridePath.clear();
    return out;
}

} // namespace qm::app
