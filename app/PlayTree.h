#pragma once
// PlayTree: many headless plays of one level in one process tree, sharing
// what they have in common. The game scene is loaded once; every seed starts
// the level once; plays that make the same moves at the same times up to some
// point are one simulation up to that point, where the process forks and each
// branch goes on with its own next move. A play stops at its verdict, and
// when a branch reaches a verdict before its next move, every play below it
// has that verdict without being simulated further.
//
// Processes take a token from a shared pipe (a job server) while they
// simulate, so a whole `verify` never simulates more at once than it has
// jobs, however the trees branch.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/core/GameMode.h"

namespace qm::app {

enum class Verdict { Win, Lose, None };
const char* VerdictName(Verdict v);

struct PlannedMove {
    std::string name; ///< a move statement without its time: "pull water pin"
    double at = 0;    ///< seconds after the level is set up
    bool operator==(const PlannedMove& o) const { return name == o.name && at == o.at; }
};

struct PlannedPlay {
    int id = 0;
    long seed = 1;
    std::vector<PlannedMove> moves; ///< in time order
    double seconds = 30;            ///< the play ends this long after the set-up, unless decided before
    /// The `sim --input` script of this play.
    std::string Script() const;
};

struct PlayOutcome {
    bool ran = false;
    Verdict verdict = Verdict::None;
    double at = 0; ///< when the verdict came (seconds after the set-up)
};

/// What the level looks like at its start against the interface's own layout, at every screen shape
/// the game is laid out for (SCREEN_SHAPES). A finding that holds at some shapes only names them:
/// "pin 'gate' under the top band (at 9:21)".
struct LevelLook {
    bool measured = false;
    std::vector<std::string> hidden;  ///< "lava droplets under HINT", "pin 'gate' under the top band"
    std::vector<std::string> outside; ///< things not wholly inside the view
    /// JSON: the interface's areas and the view at the 9:16 reference, world boxes [minX, minY, maxX,
    /// maxY], and the same for every shape under "shapes".
    std::string areas;
};

struct TreeStats {
    double cpuSeconds = 0;  ///< CPU time of every process of the tree
    double gameSeconds = 0; ///< game time they simulated, together
    int peakBodies = 0;     ///< the most physics bodies at once in any play
    int processes = 0;
};

struct TreeResult {
    std::string error; ///< set when the tree could not run (the outcomes that came are kept)
    std::map<int, PlayOutcome> outcomes;
    LevelLook look;
    TreeStats stats;
};

/// A job server: a pipe holding one byte per job that may simulate at once.
struct JobTokens {
    int read = -1, write = -1;
    /// Makes the pipe and puts `jobs` tokens in it.
    static JobTokens Make(int jobs);
};

/// Runs the plays of one level (`quillmoor plays` in a child process tree) and collects what they did.
/// Measures the level's look under the first seed.
/// `progress`, when given, is told how many plays have ended so far, as they end.
TreeResult RunPlayTree(GameMode mode, int level, const std::vector<PlannedPlay>& plays, const JobTokens& tokens,
                       double timeoutSeconds, const std::function<void(std::size_t ended)>& progress = {});

} // namespace qm::app
