#pragma once
// LevelCheck: the level standard (docs/levels.md), one level at a time: what
// `verify` plays for a level, and how it judges the plays against the rules.
//
//  1 solvable for a real finger   the solution wins under seeds 1-5 and in 8 variants with every move
//                                 shifted within ±0.3 s, each within 30 s of its last move
//  2 idle loses or waits          doing nothing never wins
//  3 every move matters           leaving out any one move does not win, nor making it with another of
//                                 its choices (a pad to its other end); every pin (rope, side pin)
//                                 outside the solution is a trap: made first, the solution then loses
//  4 order matters                with 3 or more moves, at most a third of the orders of them win
//  5 the hint is the solution     (where the level's map gives hints) following the hint wins
//  6 nothing undecided            every play that makes all the solution's moves is decided within
//                                 30 s of its last move (wrong orders left undecided are counted)
//  7 readable                     nothing to see or touch lies under the interface or out of view
//  8 distinct                     the layout is no other level's, the declared mechanics are the held ones
//  9 fast                         50× real time headless or faster, a bounded number of bodies
#include <set>
#include <string>
#include <vector>

#include "app/PlayTree.h"
#include "game/core/GameMode.h"
#include "game/input/Moves.h"

namespace qm::app {

struct LevelCheck {
    static constexpr int SEEDS = 5;                  ///< rule 1: seeds 1..5
    static constexpr int VARIANTS = 8;               ///< rule 1: variants of the timing
    static constexpr double SHIFT = 0.3;             ///< rule 1: ... each move within ± this
    static constexpr double DECIDE = 30;             ///< rules 1, 6: a verdict within this after the last move
    static constexpr double IDLE_SECONDS = 30;       ///< rule 2: doing nothing this long
    static constexpr double TRAP_AT = 0.5;           ///< rule 3: a trap is made at this time ...
    static constexpr double TRAP_DELAY = 1.0;        ///< ... and the solution follows this much later
    static constexpr std::size_t ALL_ORDERS_UP_TO = 6; ///< rule 4: every order of up to 6 moves (720) ...
    static constexpr int SAMPLED_ORDERS = 120;        ///< ... a sample of this many beyond
    static constexpr double MAX_WINNING_ORDERS = 1.0 / 3;
    static constexpr double HINT_GAP = 2;            ///< rule 5: hint steps beyond the solution's, this far apart
    static constexpr double MIN_SPEED = 50;          ///< rule 9: game seconds per CPU second
#if defined(__SANITIZE_ADDRESS__)
    /// A sanitizer build plays several times slower than the game ships: its speed says nothing of a level's.
    static constexpr bool SPEED_COUNTS = false;
#else
    static constexpr bool SPEED_COUNTS = true;
#endif
    static constexpr int MAX_BODIES = 1200;          ///< rule 9: physics bodies at once

    struct CheckPlay {
        enum Kind { Solution, Variant, Idle, Omit, Trap, Order, Hint, Choice } kind = Solution;
        /// "seed 3", "variant 2", "without gate", "lava pin first", "order a>b>c", "hint",
        /// "drag lift to start instead of to end"
        std::string label;
        PlannedPlay play;
        int sameAs = -1;   ///< plays exactly as this other play (a hint that is the solution)
        PlayOutcome outcome;
    };

    GameMode mode = GameMode::Block;
    int level = 1;
    std::string problem;   ///< the level cannot be checked at all (no file, no solution...)
    int problemRule = 0;   ///< the rule the problem breaks, 0 for none in particular
    std::vector<Moves::Target> targets;
    std::vector<Moves::Move> solution;
    std::vector<std::string> hint; ///< the moves the hint shows, in order
    std::string fingerprint;
    std::vector<std::string> twins; ///< other levels of the catalogue with the same fingerprint
    std::set<std::string> mechanics; ///< declared (and, when it passes, held)
    std::vector<CheckPlay> plays;
    int orderCount = 0;     ///< orders of the solution's moves in all
    bool ordersSampled = false;
    TreeResult tree;

    // Judged (Judge):
    int failedRule = 0; ///< the first rule broken (0 with `why` set: the plays did not all run)
    std::string why;    ///< empty when the level passes
    std::vector<int> alsoBroken; ///< the other rules broken, after the first
    int winningOrders = 0, triedOrders = 0, undecidedOrders = 0, undecidedOther = 0;

    /// Reads the level file and its solution and lays out the plays.
    static LevelCheck Prepare(GameMode mode, int level);
    /// Plain plays of the plan, for RunPlayTree (plays the same as another are left out).
    std::vector<PlannedPlay> Planned() const;
    /// Takes the outcomes and judges the rules, in order; the first broken one is named.
    void Judge(TreeResult result);

    bool Passed() const { return problem.empty() && why.empty(); }
    /// One line: the level, pass or the broken rule and the play that breaks it, and what the plays did.
    std::string Report() const;

    bool givesHints = false; ///< the level's map gives hints (the water map: the main series, the sword mode)
    bool GivesHints() const { return givesHints; }
    /// Seconds the solution's plays take to their verdict (seed 1), or -1.
    double SolutionVerdictAt() const;
};

/// "1 solvable", "4 order matters", ...
std::string RuleName(int rule);

/// Whether the map of a level file gives hints. Throws TemplateError when it does not load.
bool MapGivesHints(const std::string& levelPath);
/// The move targets of a level, from its level file. Throws TemplateError when it does not load.
std::vector<Moves::Target> FindTargets(const std::string& levelPath);
/// What is wrong with a level's declaration of its mechanics (its map's "mechanics") against what its
/// master copy holds; empty when they agree.
std::string CheckMechanics(const std::string& levelPath, std::set<std::string>* declared = nullptr);
/// The layout fingerprint of a level file: its objects' kinds (tag and components) and positions on
/// a 0.5 grid, hashed.
std::string Fingerprint(const std::string& levelPath);

} // namespace qm::app
