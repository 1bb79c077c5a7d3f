#include "app/LevelCheck.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/core/LevelManager.h"

namespace qm::app {
namespace {

bool IsPinComponent(const TemplateComponent& c) { return c.type && c.type->name == "TouchPin"; }

void CollectPins(const TemplateNode& n, bool searchedRoot, std::vector<std::string>& out)
{
    // Like the map's own searches: an object switched off itself is left out, its children are not.
    if (searchedRoot || n.active) {
        if (std::any_of(n.components.begin(), n.components.end(), IsPinComponent)) out.push_back(n.name);
    }
    for (const TemplateNode& c : n.children) CollectPins(c, false, out);
}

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

std::string OrderScript(const std::vector<std::string>& order)
{
    std::string s;
    for (std::size_t i = 0; i < order.size(); ++i) {
        char at[32];
        std::snprintf(at, sizeof at, "%g", LevelCheck::FIRST_PULL + LevelCheck::PULL_GAP * static_cast<double>(i));
        s += (i ? "; " : "") + std::string("pull ") + order[i] + " at " + at;
    }
    return s;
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

std::vector<std::string> FindPins(const std::string& levelPath)
{
    auto t = Resources::LoadLevel(levelPath);
    std::vector<std::string> pins;
    const TemplateNode& root = t->Root();
    // The master copy (the first child) is kept switched off by the map, and it is searched anyway.
    if (!root.children.empty()) CollectPins(root.children.front(), true, pins);
    return pins;
}

std::vector<std::string> PullOrder(const std::string& script)
{
    std::vector<std::pair<double, std::string>> pulls;
    std::string all = script;
    std::replace(all.begin(), all.end(), '\n', ';');
    std::istringstream parts(all);
    for (std::string part; std::getline(parts, part, ';');) {
        // "pull <name, maybe of several words> at <t>"
        std::istringstream in(part);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.size() < 4 || words[0] != "pull" || words[words.size() - 2] != "at") continue;
        std::string name;
        for (std::size_t i = 1; i + 2 < words.size(); ++i) name += (i > 1 ? " " : "") + words[i];
        const std::string& time = words.back();
        double t = 0;
        auto [p, ec] = std::from_chars(time.data(), time.data() + time.size(), t);
        if (ec == std::errc()) pulls.emplace_back(t, name);
    }
    std::stable_sort(pulls.begin(), pulls.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<std::string> order;
    for (auto& p : pulls) order.push_back(p.second);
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
        c.pins = FindPins(path);
    } catch (const TemplateError& e) {
        const auto& issues = e.Issues();
        c.problem = "the level does not load: " + (issues.empty() ? std::string(e.what()) : issues.front().ToString());
        return c;
    }
    std::set<std::string> seen;
    for (const std::string& p : c.pins) {
        if (!seen.insert(p).second) {
            c.problem = "two pins are named '" + p + "'; every pin needs its own name";
            return c;
        }
    }
    if (c.pins.size() > MAX_PINS) {
        c.problem = std::to_string(c.pins.size()) + " pins are too many to try every order (at most " + std::to_string(MAX_PINS) + ")";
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

    if (c.pins.size() >= 2) {
        const std::vector<std::string> solved = PullOrder(script);
        std::vector<std::string> order = c.pins;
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
    return allRan && solutionWins && !idleWins && (pins.size() < 2 || otherLoses);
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
        if (p.result.verdict == Verdict::Win) winning.push_back(Join(p.order, ">"));
        else if (p.result.verdict == Verdict::Lose) ++losing;
        else ++undecided;
    }

    std::string why;
    if (!broken.empty()) why = "a play did not run: " + broken;
    else if (solution->result.verdict != Verdict::Win) why = "the solution does not win";
    else if (idle->result.verdict == Verdict::Win) why = "doing nothing wins";
    else if (pins.size() >= 2 && losing == 0) why = "no other order of the pins loses";
    line += why.empty() ? "pass" : "FAIL, " + why;

    line += "; solution " + Describe(solution->result) + "; idle " + Describe(idle->result);
    line += "; " + std::to_string(pins.size()) + (pins.size() == 1 ? " pin" : " pins");
    if (pins.size() >= 2) {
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
