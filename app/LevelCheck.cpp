/*
 * Checks one level against numbered rules by planning plays of it and judging how they end.
 * Prepare reads the level and its solution file and either fills plays or records a problem and
 * returns early. Planned gives out the plays to be run, Judge takes their outcomes back by play
 * id, and Report puts the judgement on one line. Judge has to run before Report or
 * SolutionVerdictAt can tell anything about outcomes. Everything rests on a play's id being its
 * index in plays.
 */
#include "app/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/input/InputScript.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"

namespace qm::app {
namespace {

std::string Seconds(double s)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.2fs", s);
    return b;
}

std::string Join(const std::vector<std::string>& v, const char* sep)
{
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? sep : "") + v[i];
    return s;
}

// "gate" for a pin's move ("pull gate"); other kinds keep their word ("cut rope").
std::string Short(const std::string& move) { return move.rfind("pull ", 0) == 0 ? move.substr(5) : move; }

// For example, "pull gate" then "cut rope" becomes "gate>cut rope".
std::string ShortOrder(const std::vector<PlannedMove>& moves)
{
    std::vector<std::string> s;
    for (const PlannedMove& m : moves) s.push_back(Short(m.name));
    return Join(s, ">");
}

// The pointer leads into the template, so the template must be kept alive while it is used. It is
// null when the root has no children.
const TemplateNode* Master(const Template& t)
{
    const TemplateNode& root = t.Root();
    return root.children.empty() ? nullptr : &root.children.front();
}

// Visits a node before its children and adds up positions on the way down: a start node at (1, 2)
// with a child at (3, 0) reports the child at (4, 2). Rotation and scale are not applied. A
// switched-off node is skipped with everything under it, except the start node, which is the
// master copy that is kept off.
template <class F>
void Walk(const TemplateNode& n, bool root, Vec2 at, const F& visit)
{
    const Vec2 here{at.x + n.position.x, at.y + n.position.y};
    if (!root && !n.active) return;
    visit(n, here);
    for (const TemplateNode& c : n.children) Walk(c, false, here, visit);
}

// Reads the last entry, so the list must be in time order; lists whose times were changed unevenly
// are sorted before this is called.
double LastMove(const std::vector<PlannedMove>& m) { return m.empty() ? 0 : m.back().at; }

// Gives the same value for the same text in every run, which std::hash does not promise;
// fingerprints and the shaking of the timing depend on that. The unsigned char keeps bytes above
// 127 from being sign-extended.
std::uint64_t Fnv(const std::string& s)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

} // namespace

// Rules count from 1, so the table starts with a blank. Rule 0 stands for a failure that belongs
// to no rule and gives an empty name; the range test must follow the table if it grows.
std::string RuleName(int rule)
{
    static const char* names[] = {"",
                                  "1 (solvable)",
                                  "2 (idle loses)",
                                  "3 (every move matters)",
                                  "4 (order matters)",
                                  "5 (the hint is the solution)",
                                  "6 (nothing undecided)",
                                  "7 (readable)",
                                  "8 (distinct)",
                                  "9 (fast)"};
    return rule >= 1 && rule <= 9 ? std::string("rule ") + names[rule] : std::string();
}

std::vector<Moves::Target> FindTargets(const std::string& levelPath)
{
    auto t = Resources::LoadLevel(levelPath);
    // The master copy (the first child) is kept switched off by the map, and it is searched anyway.
    const TemplateNode* master = Master(*t);
    return master ? Moves::FindTargets(*master) : std::vector<Moves::Target>{};
}

// Creates each component just to ask its C++ type, without applying the file's fields, so the
// answer is that of a freshly made map. The first LevelMap decides, and a level without one gives
// no hints.
bool MapGivesHints(const std::string& levelPath)
{
    auto t = Resources::LoadLevel(levelPath);
    for (const TemplateComponent& c : t->Root().components) {
        if (!c.type || !c.type->create) continue;
        const auto probe = c.type->create();
        if (const auto* map = dynamic_cast<const LevelMap*>(probe.get())) return map->GivesHints();
    }
    return false;
}

// Returns an empty string when the declared mechanics match the ones held, otherwise one line on
// the first mismatch. Unknown names come before missing ones, and missing ones before surplus
// ones.
std::string CheckMechanics(const std::string& levelPath, std::set<std::string>* declaredOut)
{
    auto t = Resources::LoadLevel(levelPath);
    // Points into the fields of t, so t must stay alive while it is read. If several components
    // carry the field, the last one counts.
    const nlohmann::json* declared = nullptr;
    for (const TemplateComponent& c : t->Root().components) {
        const auto it = c.fields.find("mechanics");
        if (it != c.fields.end()) declared = &*it;
    }
    if (!declared || !declared->is_array() || declared->empty()) return "the level declares no mechanics (its map's \"mechanics\")";
    const std::vector<std::string> known = Moves::MechanicNames();
    std::set<std::string> said;
    for (const auto& m : *declared) {
        // An entry that is not a string is turned into its JSON text, so it can still be quoted in
        // the message.
        const std::string name = m.is_string() ? m.get<std::string>() : m.dump();
        if (std::find(known.begin(), known.end(), name) == known.end()) return "it declares '" + name + "', which is no mechanic (" + Join(known, ", ") + ")";
        said.insert(name);
    }
    // Handed out before the comparison, so the caller has the declared names even when the level
    // then fails it.
    if (declaredOut) *declaredOut = said;
    const TemplateNode* master = Master(*t);
    const std::set<std::string> held = master ? Moves::MechanicsHeld(*master) : std::set<std::string>{};
    // set_difference needs sorted input, which std::set gives. Holding {a, b} and declaring {b, c}
    // makes a missing and c extra, and only the missing one is reported.
    std::vector<std::string> missing, extra;
    std::set_difference(held.begin(), held.end(), said.begin(), said.end(), std::back_inserter(missing));
    std::set_difference(said.begin(), said.end(), held.begin(), held.end(), std::back_inserter(extra));
    if (!missing.empty()) return "it holds " + Join(missing, ", ") + " but does not declare " + (missing.size() == 1 ? "it" : "them");
    if (!extra.empty()) return "it declares " + Join(extra, ", ") + " but holds none";
    return {};
}

// Hashes what stands where: the tag, component types and rough position of every active node that
// has components. Object names and field values are left out, so two levels that differ only in
// those get the same fingerprint. The master's own position is included, so moving it by enough
// changes the result. A level without a master gives an empty string.
std::string Fingerprint(const std::string& levelPath)
{
    auto t = Resources::LoadLevel(levelPath);
    const TemplateNode* master = Master(*t);
    if (!master) return {};
    std::vector<std::string> parts;
    Walk(*master, true, {0, 0}, [&](const TemplateNode& n, Vec2 at) {
        if (n.components.empty()) return;
        std::vector<std::string> kinds;
        for (const TemplateComponent& c : n.components)
            if (c.type) kinds.push_back(c.type->name);
        std::sort(kinds.begin(), kinds.end());
        char pos[64];
        // Positions are rounded to half units, so 1.3 becomes 1.5. Adding 0.0 turns a negative
        // zero into a plain one; otherwise -0.1 would print as "-0" and 0.1 as "0", and equal
        // places would differ.
        std::snprintf(pos, sizeof pos, "@%g,%g", std::round(at.x * 2) / 2 + 0.0, std::round(at.y * 2) / 2 + 0.0);
        parts.push_back(n.tag + ":" + Join(kinds, "+") + pos);
    });
    // Sorting makes the order of nodes in the file irrelevant, and unique needs it because it
    // drops only neighbouring duplicates. Identical parts in one place count once.
    std::sort(parts.begin(), parts.end());
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
    char hex[32];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv(Join(parts, ";"))));
    return hex;
}

// Every early return sets problem and happens before the first play is added, so a level with a
// problem has nothing to run. Only a mismatch in the mechanics is tied to a rule here.
LevelCheck LevelCheck::Prepare(GameMode mode, int level)
{
    LevelCheck c;
    c.mode = mode;
    c.level = level;
    const std::string path = LevelManager::LevelPath(level, mode);
    if (!Resources::Find("levels/" + path + ".json")) {
        c.problem = "no level file";
        return c;
    }
    try {
        // These calls each load the level, so they sit inside the try: a TemplateError from any of
        // them becomes the problem text.
        c.givesHints = MapGivesHints(path);
        c.targets = FindTargets(path);
        c.fingerprint = Fingerprint(path);
        if (std::string m = CheckMechanics(path, &c.mechanics); !m.empty()) {
            c.problem = "mechanics: " + m;
            c.problemRule = 8;
            return c;
        }
    } catch (const TemplateError& e) {
        const auto& issues = e.Issues();
        c.problem = "the level does not load: " + (issues.empty() ? std::string(e.what()) : issues.front().ToString());
        return c;
    }
    // Moves address a target by word and name, so the pair must be unique. Two kinds with
    // different words may share a name.
    std::set<std::string> seen;
    for (const Moves::Target& t : c.targets) {
        if (!seen.insert(t.kind->word + " " + t.name).second) {
            c.problem = "two " + t.kind->component + " objects are named '" + t.name + "'; every target needs its own name";
            return c;
        }
    }
    // The solution lies beside the level file itself, not wherever another asset folder has one.
    const std::filesystem::path file = *Resources::Find("levels/" + path + ".json");
    // The solution for 7.json is 7.solution in the same folder.
    const std::filesystem::path solutionFile = file.parent_path() / (file.stem().string() + ".solution");
    std::ifstream in(solutionFile);
    if (!in) {
        c.problem = "no solution file (" + solutionFile.string() + ")";
        return c;
    }
    // Lines starting with '#' are the designer's notes.
    std::string script;
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find_first_not_of(" \t\r");
        // Only a '#' that is the first visible character makes a note; one later in a line stays
        // part of the script.
        if (first == std::string::npos || line[first] == '#') continue;
        script += line.substr(first) + "\n";
    }
    if (script.empty()) {
        c.problem = "the solution file is empty";
        return c;
    }
    try {
        // The result is dropped: this parse only checks the script, and the next one extracts the
        // moves. Both can throw into the same handler.
        InputScript::Parse(script); // every statement is a known action
        c.solution = Moves::Parse(script);
    } catch (const InputScriptError& e) {
        c.problem = std::string("the solution: ") + e.what();
        return c;
    }
    if (c.solution.empty()) {
        c.problem = "the solution makes no move";
        return c;
    }
    for (const Moves::Move& m : c.solution) {
        const bool known = std::any_of(c.targets.begin(), c.targets.end(), [&](const Moves::Target& t) { return t.kind->word == m.word && t.name == m.target; });
        if (!known) {
            c.problem = "the solution's '" + m.Name() + "' names no " + Moves::FindKind(m.word)->component + " of the level";
            return c;
        }
        const Moves::MoveKind* k = Moves::FindKind(m.word);
        const int times = static_cast<int>(std::count(c.solution.begin(), c.solution.end(), m));
        if (times > 1 && !k->repeatable) {
            c.problem = "the solution makes '" + m.Name() + "' " + std::to_string(times) + " times; a " + k->word + " is made once";
            return c;
        }
    }

    // solved[i] and c.solution[i] are the same move. The plays for choices and for the hint rely
    // on the two lists staying in step.
    std::vector<PlannedMove> solved;
    for (const Moves::Move& m : c.solution) solved.push_back({m.Name(), m.at});
    // Each play but the idle ones runs DECIDE seconds past its last move, which is the time the
    // level has to reach a verdict.
    const double solvedEnd = LastMove(solved) + DECIDE;
    auto add = [&](CheckPlay::Kind kind, std::string label, long seed, std::vector<PlannedMove> moves, double seconds) {
        CheckPlay p;
        p.kind = kind;
        p.label = std::move(label);
        // The id is the index the play is about to get, so nothing may be removed from or
        // reordered in plays afterwards.
        p.play.id = static_cast<int>(c.plays.size());
        p.play.seed = seed;
        p.play.moves = std::move(moves);
        p.play.seconds = seconds;
        c.plays.push_back(std::move(p));
    };

    // 1: the solution under every seed, and with its timing shaken.
    for (int s = 1; s <= SEEDS; ++s) add(CheckPlay::Solution, "seed " + std::to_string(s), s, solved, solvedEnd);
    // Seeded from mode and level number, so checking the same level again gives the same variants
    // and sampled orders, as long as the standard library is the same.
    std::mt19937 shake(static_cast<unsigned>(Fnv(std::string(ModeName(mode)) + std::to_string(level))));
    std::uniform_real_distribution<double> within(-SHIFT, SHIFT);
    for (int v = 1; v <= VARIANTS; ++v) {
        std::vector<PlannedMove> moved = solved;
        // Clamped so that no move falls before the start, then rounded to milliseconds: 1.2 shaken
        // by -0.04567 becomes 1.154.
        for (PlannedMove& m : moved) m.at = std::round(std::max(0.0, m.at + within(shake)) * 1000) / 1000;
        // Shaking can carry one move past another, and LastMove needs time order. The stable sort
        // keeps moves with equal times in their old order.
        std::stable_sort(moved.begin(), moved.end(), [](const PlannedMove& a, const PlannedMove& b) { return a.at < b.at; });
        add(CheckPlay::Variant, "variant " + std::to_string(v), 1, moved, LastMove(moved) + DECIDE);
    }
    // 2: doing nothing, under every seed.
    for (int s = 1; s <= SEEDS; ++s) add(CheckPlay::Idle, "idle, seed " + std::to_string(s), s, {}, IDLE_SECONDS);
    // 3: each move left out; each trap made first.
    if (solved.size() >= 2) {
        // With a single move this would only repeat the idle play, hence the test for two or more.
        // The remaining moves keep their times.
        for (std::size_t i = 0; i < solved.size(); ++i) {
            std::vector<PlannedMove> without = solved;
            without.erase(without.begin() + static_cast<long>(i));
            add(CheckPlay::Omit, "without " + Short(solved[i].name), 1, without, LastMove(without) + DECIDE);
        }
    }
    // A move with choices (a pad dragged to one end) matters in its choice too: the other ends lose.
    for (std::size_t i = 0; i < c.solution.size(); ++i) {
        const Moves::Move& m = c.solution[i];
        // One move is changed at a time and keeps its moment, so the play lasts as long as the
        // solution. Kinds without choices add nothing here.
        for (const std::string& other : Moves::FindKind(m.word)->choices) {
            if (other == m.choice) continue;
            Moves::Move swapped = m;
            swapped.choice = other;
            std::vector<PlannedMove> moves = solved;
            moves[i].name = swapped.Name();
            add(CheckPlay::Choice, Short(swapped.Name()) + " instead of " + m.choice, 1, moves, solvedEnd);
        }
    }
    for (const Moves::Target& t : c.targets) {
        if (!t.kind->trapIfUnused) continue;
        // The choice is not compared: a target the solution uses with another choice is no trap,
        // since its other choices were planned just above.
        const bool used = std::any_of(c.solution.begin(), c.solution.end(), [&](const Moves::Move& m) { return m.word == t.kind->word && m.target == t.name; });
        if (used) continue;
        std::vector<std::string> choices = t.kind->choices;
        // One empty choice makes the loop below run once for kinds that have none.
        if (choices.empty()) choices.push_back("");
        for (const std::string& choice : choices) {
            const std::string name = t.kind->word + " " + t.name + (choice.empty() ? "" : " " + choice);
            std::vector<PlannedMove> moves{{name, TRAP_AT}};
            // The whole solution is shifted by the same amount, so its rhythm is kept. If TRAP_AT
            // were 1 and TRAP_DELAY 2, moves at 0.5 and 2 would come at 3.5 and 5.
            for (const PlannedMove& m : solved) moves.push_back({m.name, m.at + TRAP_AT + TRAP_DELAY});
            add(CheckPlay::Trap, Short(name) + " first", 1, moves, LastMove(moves) + DECIDE);
        }
    }
    // 4: the solution's moves in other orders, on the solution's own beat.
    if (solved.size() >= 3) {
        // A solution of fewer than three moves never gets here and leaves orderCount unset, which
        // is how Judge and Report know to pass over the orders.
        std::vector<std::string> names;
        for (const PlannedMove& m : solved) names.push_back(m.name);
        std::vector<std::string> order = names;
        // next_permutation reaches every order only when it starts from the sorted one. It gives
        // distinct orders, so moves a, a, b make 3 and not 6.
        std::sort(order.begin(), order.end());
        std::vector<std::vector<std::string>> orders;
        if (solved.size() <= ALL_ORDERS_UP_TO) {
            do {
                orders.push_back(order);
            } while (std::next_permutation(order.begin(), order.end()));
            c.orderCount = static_cast<int>(orders.size());
        } else {
            c.ordersSampled = true;
            // Computed as a double and capped, because the factorial of 13 (6227020800) no longer
            // fits in a 32-bit int.
            double all = 1;
            for (std::size_t i = 2; i <= solved.size(); ++i) all *= static_cast<double>(i);
            c.orderCount = static_cast<int>(std::min(all, 1e9));
            std::set<std::vector<std::string>> picked;
            // The set drops repeats. The limit on tries ends the loop when repeated moves leave
            // fewer distinct orders than are wanted.
            for (int tries = 0; tries < SAMPLED_ORDERS * 20 && static_cast<int>(picked.size()) < SAMPLED_ORDERS; ++tries) {
                std::shuffle(order.begin(), order.end(), shake);
                picked.insert(order);
            }
            orders.assign(picked.begin(), picked.end());
        }
        for (const auto& o : orders) {
            // The solution's own order has been played already; Judge and Report add it back as
            // one more winning order.
            if (o == names) continue;
            std::vector<PlannedMove> moves;
            // Times belong to positions, not to moves: if a, b, c come at 1, 2 and 4, the order b,
            // a, c plays b at 1, a at 2 and c at 4.
            for (std::size_t i = 0; i < o.size(); ++i) moves.push_back({o[i], solved[i].at});
            add(CheckPlay::Order, "order " + ShortOrder(moves), 1, moves, solvedEnd);
        }
    }
    // 5: the hint, where the map gives one: its steps in file order, up to the first named with a ".".
    // The hint never shows a move of a kind it passes over (a pad's drag): the player makes those as
    // the solution does, and the hint's steps take the beats of the solution's other moves.
    if (c.GivesHints()) {
        for (const Moves::Target& t : c.targets) {
            if (!t.kind->hinted) continue;
            if (t.name.find('.') != std::string::npos) break;
            // For a kind with choices the hint is taken to show the first one.
            c.hint.push_back(t.kind->word + " " + t.name + (t.kind->choices.empty() ? "" : " " + t.kind->choices.front()));
        }
        std::vector<PlannedMove> moves, beats;
        // Splits the solution: unhinted moves are kept as they are, while hinted ones give only
        // their times to the hint's steps.
        for (std::size_t i = 0; i < solved.size(); ++i) {
            if (Moves::FindKind(c.solution[i].word)->hinted) beats.push_back(solved[i]);
            else moves.push_back(solved[i]);
        }
        const double last = LastMove(solved);
        for (std::size_t i = 0; i < c.hint.size(); ++i) {
            // Steps beyond the available beats follow the solution's last move at even gaps. With
            // 2 beats, the third step comes one HINT_GAP after that move and the fourth comes two
            // after.
            const double at = i < beats.size() ? beats[i].at : last + HINT_GAP * static_cast<double>(i + 1 - beats.size());
            moves.push_back({c.hint[i], at});
        }
        std::stable_sort(moves.begin(), moves.end(), [](const PlannedMove& a, const PlannedMove& b) { return a.at < b.at; });
        const bool same = moves == solved;
        add(CheckPlay::Hint, "hint", 1, moves, LastMove(moves) + DECIDE);
        // Play 0 is the solution under seed 1, the seed the hint uses too, so its outcome is
        // borrowed instead of playing the same thing twice.
        if (same) c.plays.back().sameAs = 0;
    }
    return c;
}

std::vector<PlannedPlay> LevelCheck::Planned() const
{
    // Plays that borrow an outcome are left out, so ids in this list can have gaps and must not be
    // used as indexes into it.
    std::vector<PlannedPlay> out;
    for (const CheckPlay& p : plays)
        if (p.sameAs < 0) out.push_back(p.play);
    return out;
}

// Takes the first solution play that was decided, whether won or lost, and gives -1 when none was.
double LevelCheck::SolutionVerdictAt() const
{
    for (const CheckPlay& p : plays)
        if (p.kind == CheckPlay::Solution && p.outcome.verdict != Verdict::None) return p.outcome.at;
    return -1;
}

// Meant to be called once per check: the order counts and the list of further broken rules are
// added to, not reset.
void LevelCheck::Judge(TreeResult result)
{
    tree = std::move(result);
    for (CheckPlay& p : plays) {
        // A borrowing play looks up the id of the play it repeats. A play without a result keeps
        // its default outcome, and the test of ran below deals with it.
        const auto it = tree.outcomes.find(p.sameAs >= 0 ? plays[static_cast<std::size_t>(p.sameAs)].play.id : p.play.id);
        if (it != tree.outcomes.end()) p.outcome = it->second;
    }
    if (!problem.empty()) {
        failedRule = problemRule;
        why = problem;
        return;
    }
    // The first call fixes the rule and the text; later calls only note other rule numbers, each
    // once. Failures of rules 1, 1, 3, 3 leave rule 1 with its first text and 3 in alsoBroken. So
    // the order of the checks below decides what is reported.
    auto fail = [&](int rule, const std::string& text) {
        if (why.empty()) {
            failedRule = rule;
            why = text;
        } else if (rule != failedRule && std::find(alsoBroken.begin(), alsoBroken.end(), rule) == alsoBroken.end()) {
            alsoBroken.push_back(rule);
        }
    };
    auto at = [](const PlayOutcome& o) { return o.verdict == Verdict::None ? std::string() : " at " + Seconds(o.at); };
    auto play = [](const CheckPlay& p) { return " (" + p.play.Script() + ")"; };

    for (const CheckPlay& p : plays) {
        if (!p.outcome.ran) {
            // Rule 0, since this says nothing about the level. Judging stops here because a play
            // that did not run would look undecided.
            fail(0, "a play did not run: " + p.label + (tree.error.empty() ? "" : ": " + tree.error));
            break;
        }
    }
    if (!why.empty()) return; // nothing else can be judged
    for (const CheckPlay& p : plays) {
        if (p.kind == CheckPlay::Order) {
            ++triedOrders;
            if (p.outcome.verdict == Verdict::Win) ++winningOrders;
            if (p.outcome.verdict == Verdict::None) ++undecidedOrders;
        } else if (p.outcome.verdict == Verdict::None && p.kind != CheckPlay::Idle) {
            // Idle plays are left out: nothing happening when nothing is done does not count as
            // undecided.
            ++undecidedOther;
        }
    }
    // Rules in order; the first broken one is named, with the play that breaks it.
    for (const CheckPlay& p : plays)
        if ((p.kind == CheckPlay::Solution || p.kind == CheckPlay::Variant) && p.outcome.verdict == Verdict::Lose)
            fail(1, "the solution loses, " + p.label + at(p.outcome) + play(p));
    // Only a win breaks this rule, so an idle play that ends without a verdict passes.
    for (const CheckPlay& p : plays)
        if (p.kind == CheckPlay::Idle && p.outcome.verdict == Verdict::Win) fail(2, "doing nothing wins, " + p.label + at(p.outcome));
    for (const CheckPlay& p : plays)
        if (p.kind == CheckPlay::Omit && p.outcome.verdict == Verdict::Win) fail(3, "it wins " + p.label + at(p.outcome) + play(p));
    for (const CheckPlay& p : plays)
        if (p.kind == CheckPlay::Choice && p.outcome.verdict == Verdict::Win) fail(3, "it wins with " + p.label + at(p.outcome) + play(p));
    for (const CheckPlay& p : plays)
        if (p.kind == CheckPlay::Trap && p.outcome.verdict == Verdict::Win) fail(3, "no trap: it wins with " + p.label + at(p.outcome) + play(p));
    if (orderCount > 0) {
        const int wins = winningOrders + 1; // the solution's own
        const int of = triedOrders + 1;
        // The small term absorbs rounding in the product. If the allowed share were 0.25, then
        // with 24 orders 6 wins would pass and 7 would fail.
        if (static_cast<double>(wins) > MAX_WINNING_ORDERS * of + 1e-9) {
            std::vector<std::string> shown;
            // substr(6) cuts the "order " that Prepare puts in front of the label, so the two must
            // change together. Three examples are shown at most.
            for (const CheckPlay& p : plays)
                if (p.kind == CheckPlay::Order && p.outcome.verdict == Verdict::Win && shown.size() < 3) shown.push_back(p.label.substr(6));
            fail(4, std::to_string(wins) + " of " + std::to_string(of) + " orders win (" + Join(shown, ", ") + (winningOrders > 3 ? ", ..." : "") + ")");
        }
    }
    for (const CheckPlay& p : plays)
        if (p.kind == CheckPlay::Hint && p.outcome.verdict != Verdict::Win)
            fail(5, p.play.moves.empty() ? "the hint shows no step" : "following the hint does not win: " + std::string(VerdictName(p.outcome.verdict)) + at(p.outcome) + play(p));
    // Plays with a move left out or a choice swapped may stay undecided. An undecided hint is
    // already caught by rule 5, which demands a win.
    for (const CheckPlay& p : plays)
        if ((p.kind == CheckPlay::Solution || p.kind == CheckPlay::Variant || p.kind == CheckPlay::Trap) && p.outcome.verdict == Verdict::None)
            fail(6, "undecided " + Seconds(DECIDE) + " after the last move, " + p.label + play(p));
    // Only the first of these three findings is reported, so things out of view are named only
    // when nothing is hidden.
    if (!tree.look.measured) fail(7, "the level's look was not measured");
    else if (!tree.look.hidden.empty()) fail(7, Join(tree.look.hidden, ", "));
    else if (!tree.look.outside.empty()) fail(7, "out of view: " + Join(tree.look.outside, ", "));
    // No method here fills twins, so it has to be set before Judge is called.
    if (!twins.empty()) fail(8, "the same layout as " + Join(twins, ", "));
    // 600 game seconds in 2 CPU seconds make 300x. Without any measured CPU time the speed is 0,
    // which avoids dividing by zero and falls short of any positive minimum.
    const double speed = tree.stats.cpuSeconds > 0 ? tree.stats.gameSeconds / tree.stats.cpuSeconds : 0;
    if (SPEED_COUNTS && speed < MIN_SPEED) {
        char b[96];
        std::snprintf(b, sizeof b, "plays at %.0fx real time (at least %.0fx)", speed, MIN_SPEED);
        fail(9, b);
    }
    if (tree.stats.peakBodies > MAX_BODIES) fail(9, std::to_string(tree.stats.peakBodies) + " bodies at once (at most " + std::to_string(MAX_BODIES) + ")");
}

std::string LevelCheck::Report() const
{
    std::string line = std::string(ModeName(mode)) + " " + std::to_string(level) + ": ";
    // Such a level has no plays, so the figures that follow would mean nothing and the line ends
    // here.
    if (!problem.empty()) return line + "FAIL, " + (problemRule ? RuleName(problemRule) + ": " : "") + problem;
    line += Passed() ? "pass" : "FAIL, " + (failedRule ? RuleName(failedRule) + ": " : "") + why;
    if (!alsoBroken.empty()) {
        // Sorted in a copy, because the method is const and Judge notes the rules in the order it
        // finds them.
        std::vector<int> more = alsoBroken;
        std::sort(more.begin(), more.end());
        std::string list;
        for (int r : more) list += (list.empty() ? "" : ", ") + std::to_string(r);
        line += " (and rule" + std::string(more.size() > 1 ? "s " : " ") + list + ")";
    }

    // Start values outside any real time: last stays at -1 when neither the solution nor a variant
    // wins, and that is what prints "no win".
    double first = 1e9, last = -1;
    for (const CheckPlay& p : plays) {
        if ((p.kind == CheckPlay::Solution || p.kind == CheckPlay::Variant) && p.outcome.verdict == Verdict::Win) {
            first = std::min(first, p.outcome.at);
            last = std::max(last, p.outcome.at);
        }
    }
    // The range appears only when the times differ by more than 0.005 s: 12.00 and 12.003 print
    // "win 12.00s", while 12.00 and 12.40 print "win 12.00s-12.40s".
    line += "; solution " + (last >= 0 ? "win " + Seconds(first) + (last > first + 0.005 ? "-" + Seconds(last) : "") : std::string("no win"));
    line += "; " + std::to_string(solution.size()) + (solution.size() == 1 ? " move" : " moves");
    int traps = 0;
    for (const CheckPlay& p : plays) traps += p.kind == CheckPlay::Trap;
    line += ", " + std::to_string(traps) + (traps == 1 ? " trap" : " traps");
    if (orderCount > 0) {
        char b[96];
        // Both numbers include the solution's own order, which counts here as a win even if the
        // solution lost.
        std::snprintf(b, sizeof b, "; orders %d/%d win%s", winningOrders + 1, triedOrders + 1, ordersSampled ? " (sampled)" : "");
        line += b;
        if (undecidedOrders) line += ", " + std::to_string(undecidedOrders) + " undecided";
    }
    if (GivesHints()) {
        const bool same = std::any_of(plays.begin(), plays.end(), [](const CheckPlay& p) { return p.kind == CheckPlay::Hint && p.sameAs >= 0; });
        // The count covers only the steps the hint shows, not the unhinted moves added to its
        // play.
        line += same ? "; hint = solution" : "; hint " + std::to_string(hint.size()) + " steps";
    }
    char b[160];
    const double speed = tree.stats.cpuSeconds > 0 ? tree.stats.gameSeconds / tree.stats.cpuSeconds : 0;
    // The number of plays includes a hint that borrowed its outcome, so it can be one more than
    // were run.
    std::snprintf(b, sizeof b, "; %zu plays, %.2f CPU s, %.0fx real time, %d bodies at most", plays.size(), tree.stats.cpuSeconds, speed, tree.stats.peakBodies);
    line += b;
    return line;
}

} // namespace qm::app
