#include "app/LevelCheck.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/input/InputScript.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/core/LevelManager.h"

namespace qm::app {
namespace {

std::string Seconds(double s)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.2fs", s);
    return b;
}

std::string Describe(const PlayResult& r)
{
    if (!r.ok) return "did not run"; // the first error is given as the reason
    std::string s = VerdictName(r.verdict);
    if (r.verdict != Verdict::None) s += " at " + Seconds(r.verdictAt);
    return s;
}

std::string Join(const std::vector<std::string>& v, const char* sep)
{
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? sep : "") + v[i];
    return s;
}

// The moves named in `order` ("pull a"), the first at FIRST_PULL and each next PULL_GAP later.
std::string OrderScript(const std::vector<std::string>& order)
{
    std::string s;
    for (std::size_t i = 0; i < order.size(); ++i) {
        char at[32];
        std::snprintf(at, sizeof at, "%g", LevelCheck::FIRST_PULL + LevelCheck::PULL_GAP * static_cast<double>(i));
        s += (i ? "; " : "") + order[i] + " at " + at;
    }
    return s;
}

// "a>b" for pins ("pull a", "pull b"), the word kept for other kinds ("cut rope>a").
std::string ShortOrder(const std::vector<std::string>& order)
{
    std::vector<std::string> shown;
    for (const std::string& m : order) shown.push_back(m.rfind("pull ", 0) == 0 ? m.substr(5) : m);
    return Join(shown, ">");
}

std::shared_ptr<const Template> LoadLevelFile(const std::string& levelPath) { return Resources::LoadLevel(levelPath); }

const TemplateNode* Master(const Template& t)
{
    const TemplateNode& root = t.Root();
    return root.children.empty() ? nullptr : &root.children.front();
}

std::string Targets(const std::vector<Moves::Target>& targets, const std::vector<std::string>& pins)
{
    if (targets.size() == pins.size()) return std::to_string(pins.size()) + (pins.size() == 1 ? " pin" : " pins");
    return std::to_string(targets.size()) + (targets.size() == 1 ? " target" : " targets");
}

// The latest time named in a script ("... at T"), 0 when there is none.
double LastTime(const std::string& script)
{
    double last = 0;
    std::istringstream in(script);
    std::string w, prev;
    while (in >> w) {
        if (prev == "at") {
            double t = 0;
            auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), t);
            if (ec == std::errc()) last = std::max(last, t);
        }
        prev = w;
    }
    return last;
}

} // namespace

const char* VerdictName(Verdict v) { return v == Verdict::Win ? "win" : v == Verdict::Lose ? "lose" : "none"; }

std::vector<Moves::Target> FindTargets(const std::string& levelPath)
{
    auto t = LoadLevelFile(levelPath);
    // The master copy (the first child) is kept switched off by the map, and it is searched anyway.
    const TemplateNode* master = Master(*t);
    return master ? Moves::FindTargets(*master) : std::vector<Moves::Target>{};
}

std::string CheckMechanics(const std::string& levelPath)
{
    auto t = LoadLevelFile(levelPath);
    const nlohmann::json* declared = nullptr;
    for (const TemplateComponent& c : t->Root().components) {
        const auto it = c.fields.find("mechanics");
        if (it != c.fields.end()) declared = &*it;
    }
    if (!declared || !declared->is_array() || declared->empty()) return "the level declares no mechanics (its map's \"mechanics\")";
    const std::vector<std::string> known = Moves::MechanicNames();
    std::set<std::string> said;
    for (const auto& m : *declared) {
        const std::string name = m.is_string() ? m.get<std::string>() : m.dump();
        if (std::find(known.begin(), known.end(), name) == known.end()) return "it declares '" + name + "', which is no mechanic (" + Join(known, ", ") + ")";
        said.insert(name);
    }
    const TemplateNode* master = Master(*t);
    const std::set<std::string> held = master ? Moves::MechanicsHeld(*master) : std::set<std::string>{};
    std::vector<std::string> missing, extra;
    std::set_difference(held.begin(), held.end(), said.begin(), said.end(), std::back_inserter(missing));
    std::set_difference(said.begin(), said.end(), held.begin(), held.end(), std::back_inserter(extra));
    if (!missing.empty()) return "it holds " + Join(missing, ", ") + " but does not declare " + (missing.size() == 1 ? "it" : "them");
    if (!extra.empty()) return "it declares " + Join(extra, ", ") + " but holds none";
    return {};
}

std::vector<std::string> MoveOrder(const std::string& script)
{
    std::vector<std::string> order;
    for (const Moves::Move& m : Moves::Parse(script)) order.push_back(m.Name());
    return order;
}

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
        c.targets = FindTargets(path);
        if (std::string m = CheckMechanics(path); !m.empty()) {
            c.problem = "mechanics: " + m;
            return c;
        }
    } catch (const TemplateError& e) {
        const auto& issues = e.Issues();
        c.problem = "the level does not load: " + (issues.empty() ? std::string(e.what()) : issues.front().ToString());
        return c;
    }
    std::set<std::string> seen;
    std::vector<std::string> moves; // one move per target (a target with choices: its first)
    for (const Moves::Target& t : c.targets) {
        if (!seen.insert(t.kind->word + " " + t.name).second) {
            c.problem = "two " + t.kind->component + " objects are named '" + t.name + "'; every target needs its own name";
            return c;
        }
        if (t.kind->word == "pull") c.pins.push_back(t.name);
        moves.push_back(t.kind->word + " " + t.name + (t.kind->choices.empty() ? "" : " " + t.kind->choices.front()));
    }
    if (c.targets.size() > MAX_PINS) {
        c.problem = std::to_string(c.targets.size()) + " targets are too many to try every order (at most " + std::to_string(MAX_PINS) + ")";
        return c;
    }
    // The solution lies beside the level file itself, not wherever another asset folder has one.
    const std::filesystem::path file = *Resources::Find("levels/" + path + ".json");
    const std::filesystem::path solutionFile = file.parent_path() / (file.stem().string() + ".solution");
    std::ifstream in(solutionFile);
    if (!in) {
        c.problem = "no solution file (" + solutionFile.string() + ")";
        return c;
    }
    std::stringstream whole;
    whole << in.rdbuf();
    const std::optional<std::string> text = whole.str();
    // Lines starting with '#' are the designer's notes.
    std::string script;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        script += line.substr(first) + "\n";
    }
    if (script.empty()) {
        c.problem = "the solution file is empty";
        return c;
    }

    Play solution;
    solution.kind = Play::Solution;
    solution.script = script;
    solution.seconds = std::max(IDLE_SECONDS, LastTime(script) + AFTER_LAST_PULL);
    c.plays.push_back(solution);

    Play idle;
    idle.kind = Play::Idle;
    idle.seconds = IDLE_SECONDS;
    c.plays.push_back(idle);

    if (c.targets.size() >= 2) {
        std::vector<std::string> solved;
        try {
            solved = MoveOrder(script);
        } catch (const InputScriptError& e) {
            c.problem = std::string("the solution: ") + e.what();
            return c;
        }
        std::vector<std::string> order = moves;
        std::sort(order.begin(), order.end());
        do {
            if (order == solved) continue;
            Play p;
            p.kind = Play::Order;
            p.order = order;
            p.script = OrderScript(order);
            p.seconds = FIRST_PULL + PULL_GAP * static_cast<double>(order.size() - 1) + AFTER_LAST_PULL;
            c.plays.push_back(std::move(p));
        } while (std::next_permutation(order.begin(), order.end()));
    }
    return c;
}

bool LevelCheck::Passed() const
{
    if (!problem.empty()) return false;
    bool solutionWins = false, idleWins = false, otherLoses = false, allRan = true;
    for (const Play& p : plays) {
        allRan = allRan && p.result.ok;
        if (p.kind == Play::Solution) solutionWins = p.result.verdict == Verdict::Win;
        if (p.kind == Play::Idle) idleWins = p.result.verdict == Verdict::Win;
        if (p.kind == Play::Order) otherLoses = otherLoses || p.result.verdict == Verdict::Lose;
    }
    return allRan && solutionWins && !idleWins && (targets.size() < 2 || otherLoses);
}

std::string LevelCheck::Report() const
{
    std::string line = std::string(ModeName(mode)) + " " + std::to_string(level) + ": ";
    if (!problem.empty()) return line + "FAIL, " + problem;

    const Play* solution = nullptr;
    const Play* idle = nullptr;
    std::vector<std::string> winning;
    int orders = 0, losing = 0, undecided = 0;
    std::string broken;
    for (const Play& p : plays) {
        if (!p.result.ok && broken.empty()) broken = p.result.error;
        if (p.kind == Play::Solution) solution = &p;
        if (p.kind == Play::Idle) idle = &p;
        if (p.kind != Play::Order) continue;
        ++orders;
        if (!p.result.ok) continue;
        if (p.result.verdict == Verdict::Win) winning.push_back(ShortOrder(p.order));
        else if (p.result.verdict == Verdict::Lose) ++losing;
        else ++undecided;
    }

    std::string why;
    if (!broken.empty()) why = "a play did not run: " + broken;
    else if (solution->result.verdict != Verdict::Win) why = "the solution does not win";
    else if (idle->result.verdict == Verdict::Win) why = "doing nothing wins";
    else if (targets.size() >= 2 && losing == 0) why = pins.size() == targets.size() ? "no other order of the pins loses" : "no other order of the moves loses";
    line += why.empty() ? "pass" : "FAIL, " + why;

    line += "; solution " + Describe(solution->result) + "; idle " + Describe(idle->result);
    line += "; " + Targets(targets, pins);
    if (targets.size() >= 2) {
        line += ", " + std::to_string(orders) + (orders == 1 ? " other order" : " other orders") + " tried: " + std::to_string(winning.size()) + " win";
        if (!winning.empty()) {
            const std::size_t shown = std::min<std::size_t>(winning.size(), 4);
            line += " (" + Join(std::vector<std::string>(winning.begin(), winning.begin() + static_cast<long>(shown)), ", ");
            line += winning.size() > shown ? ", ...)" : ")";
        }
        line += ", " + std::to_string(losing) + " lose, " + std::to_string(undecided) + " undecided";
    }
    return line;
}

} // namespace qm::app
