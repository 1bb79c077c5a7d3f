#pragma once
// LevelCheck: what `verify` plays for one level and how it judges the plays.
//
// A level passes when it declares the mechanics it holds, its recorded solution
// wins, doing nothing for 20 s does not win, and — when it has two move targets
// or more (pins, and whatever other kinds the mechanics registered, see
// game/input/Moves.h) — making its moves in at least one other order loses (a
// puzzle whose every order wins is no puzzle).
#include <optional>
#include <string>
#include <vector>

#include "game/core/GameMode.h"
#include "game/input/Moves.h"

namespace qm::app {

/// How one headless play ended.
enum class Verdict { Win, Lose, None };
const char* VerdictName(Verdict v);

struct PlayResult {
    bool ok = false;        ///< the play ran; otherwise `error` says why not
    std::string error;
    Verdict verdict = Verdict::None;
    double verdictAt = 0;   ///< game seconds after the level was set up
};

/// One headless play of a level: an input script and how long to play.
struct Play {
    enum Kind { Solution, Idle, Order } kind = Idle;
    std::vector<std::string> order; ///< the moves in the order made (kind Order), named "pull a"
    std::string script;
    double seconds = 20;
    PlayResult result;
};

struct LevelCheck {
    static constexpr double IDLE_SECONDS = 20;     ///< the do-nothing play
    static constexpr double FIRST_PULL = 1;        ///< orders: the first pin at 1 s ...
    static constexpr double PULL_GAP = 1;          ///< ... the next one a second later
    static constexpr double AFTER_LAST_PULL = 15;  ///< and the play goes on this long after the last
    static constexpr std::size_t MAX_PINS = 6;     ///< 720 orders of targets; more cannot all be tried

    GameMode mode = GameMode::Block;
    int level = 1;
    std::string problem;           ///< set when the level cannot be checked at all (no file, no solution...)
    std::vector<Moves::Target> targets; ///< the level's move targets, in file order
    std::vector<std::string> pins;      ///< the names of its pins (targets of "pull")
    std::vector<Play> plays;       ///< solution, idle, then every other order

    /// Reads the level file and its solution and lays out the plays.
    static LevelCheck Prepare(GameMode mode, int level);

    bool Passed() const;
    /// One line: the level, pass or fail and why, and what the plays did.
    std::string Report() const;
};

/// The move targets of a level (Moves::FindTargets of its master copy). Throws TemplateError when the
/// level file does not load.
std::vector<Moves::Target> FindTargets(const std::string& levelPath);

/// What is wrong with a level's declaration of its mechanics (LevelMap's "mechanics") against what
/// its master copy holds; empty when they agree.
std::string CheckMechanics(const std::string& levelPath);

/// The moves of a script ("pull <pin> at <t>", ...), named without their times, in time order.
std::vector<std::string> MoveOrder(const std::string& script);

} // namespace qm::app
