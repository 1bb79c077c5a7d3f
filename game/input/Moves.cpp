/*
 * Holds two registries, move kinds and mechanics, and answers questions about scripts and level
 * files from them. Register also ties each kind to a script shorthand that expands into finger
 * actions when called, while Parse reads the same statements as plain data; both split names
 * through SplitArgs. FindTargets and MechanicsHeld walk a level's master copy and test its objects
 * against the registries.
 */
#include "game/input/Moves.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include "engine/scene/ComponentType.h"

namespace Moves {
namespace {

// Kept in a deque-like vector of stable addresses: kinds are registered once, before main.
std::vector<MoveKind>& KindList()
{
    // Built on first use, so static initialisers in other files can register in whatever order
    // they run.
    static std::vector<MoveKind> kinds;
    return kinds;
}

std::map<std::string, std::function<bool(const qm::TemplateNode&)>>& MechanicList()
{
    static std::map<std::string, std::function<bool(const qm::TemplateNode&)>> m;
    return m;
}

bool HasComponent(const qm::TemplateNode& n, const std::string& type)
{
    return std::any_of(n.components.begin(), n.components.end(), [&](const qm::TemplateComponent& c) { return c.type && c.type->name == type; });
}

std::string JoinWords(const std::vector<std::string>& w, std::size_t from, std::size_t to)
{
    std::string s;
    for (std::size_t i = from; i < to; ++i) s += (i > from ? " " : "") + w[i];
    return s;
}

std::vector<std::string> Words(const std::string& s)
{
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string x; in >> x;) w.push_back(x);
    return w;
}

// Splits a move's arguments into the target's name and the kind's choice written after it.
void SplitArgs(const MoveKind& k, const std::vector<std::string>& args, std::string& target, std::string& choice)
{
    // The first choice matching the last words wins, and it must leave at least one word for the
    // target. With the choice "to top", "left pad to top" gives target "left pad", whereas "to
    // top" alone is taken as a target with no choice.
    for (const std::string& c : k.choices) {
        const std::vector<std::string> cw = Words(c);
        if (cw.empty() || cw.size() >= args.size()) continue;
        if (std::equal(cw.begin(), cw.end(), args.end() - static_cast<long>(cw.size()))) {
            target = JoinWords(args, 0, args.size() - cw.size());
            choice = c;
            return;
        }
    }
    target = JoinWords(args, 0, args.size());
    choice.clear();
}

template <class F>
void Walk(const qm::TemplateNode& n, bool root, const F& visit)
{
    // A switched-off object is skipped but its children are still walked; the root is visited even
    // when off.
    if (root || n.active) visit(n);
    for (const qm::TemplateNode& c : n.children) Walk(c, false, visit);
}

} // namespace

std::string Move::Name() const { return word + " " + target + (choice.empty() ? "" : " " + choice); }

std::string Move::Script() const
{
    char t[32];
    // The %g format drops trailing zeros, so 0.50 is written as 0.5.
    std::snprintf(t, sizeof t, "%g", at);
    return Name() + " at " + t;
}

bool Register(MoveKind kind)
{
    auto& kinds = KindList();
    // Registering a word again replaces the earlier kind, which keeps words unique for FindKind.
    kinds.erase(std::remove_if(kinds.begin(), kinds.end(), [&](const MoveKind& k) { return k.word == kind.word; }), kinds.end());
    // The word is copied and the mechanic registered before kind is moved from below.
    const std::string word = kind.word;
    if (!kind.mechanic.empty()) RegisterMechanicByComponent(kind.mechanic, kind.component);
    kinds.push_back(std::move(kind));
    qm::InputScript::RegisterShorthand(word, [word](qm::Scene& scene, const std::vector<std::string>& args) {
        // Looked up at each call instead of captured, since a later Register can replace the entry
        // or move it in the vector.
        const MoveKind* k = FindKind(word);
        std::string target, choice;
        SplitArgs(*k, args, target, choice);
        if (!k->choices.empty() && choice.empty()) {
            std::string all;
            for (const std::string& c : k->choices) all += (all.empty() ? "" : ", ") + c;
            throw qm::InputScriptError(word + " " + target + ": say which (" + all + ")");
        }
        return k->expand(scene, target, choice);
    });
    return true;
}

bool RegisterMechanic(const std::string& name, std::function<bool(const qm::TemplateNode&)> holds)
{
    // A name registered twice keeps the later test.
    MechanicList()[name] = std::move(holds);
    return true;
}

bool RegisterMechanicByComponent(const std::string& name, const std::string& component)
{
    return RegisterMechanic(name, [component](const qm::TemplateNode& n) { return HasComponent(n, component); });
}

bool RegisterMechanicByTag(const std::string& name, const std::string& tag)
{
    return RegisterMechanic(name, [tag](const qm::TemplateNode& n) { return n.tag == tag; });
}

const std::vector<MoveKind>& Kinds() { return KindList(); }

const MoveKind* FindKind(std::string_view word)
{
    for (const MoveKind& k : KindList())
        if (k.word == word) return &k;
    return nullptr;
}

std::vector<std::string> MechanicNames()
{
    std::vector<std::string> names;
    for (auto& [name, fn] : MechanicList()) names.push_back(name);
    return names;
}

std::vector<Move> Parse(const std::string& script)
{
    std::vector<Move> moves;
    std::string all = script;
    // Newlines and semicolons both end a statement.
    std::replace(all.begin(), all.end(), '\n', ';');
    std::istringstream parts(all);
    for (std::string part; std::getline(parts, part, ';');) {
        const std::vector<std::string> w = Words(part);
        if (w.empty()) continue;
        const MoveKind* k = FindKind(w[0]);
        // Statements whose first word is no registered kind are passed over without an error.
        if (!k) continue;
        // Four words is the least: kind, name, "at" and time. "pull at 0.5" has three and throws.
        if (w.size() < 4 || w[w.size() - 2] != "at") throw qm::InputScriptError("input '" + part + "': expected " + k->word + " <name> at <seconds>");
        Move m;
        m.word = k->word;
        const std::vector<std::string> args(w.begin() + 1, w.end() - 2);
        // A missing choice is simply left empty here; it is the shorthand handler in Register that
        // throws for it.
        SplitArgs(*k, args, m.target, m.choice);
        const std::string& time = w.back();
        auto [p, ec] = std::from_chars(time.data(), time.data() + time.size(), m.at);
        // The whole word must be a number, so "0.5s" is refused, as is a negative time.
        if (ec != std::errc() || p != time.data() + time.size() || m.at < 0)
            throw qm::InputScriptError("input '" + part + "': expected a time in seconds, found '" + time + "'");
        moves.push_back(std::move(m));
    }
    // Stable, so moves given the same time stay in the order they were written.
    std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.at < b.at; });
    return moves;
}

std::vector<Target> FindTargets(const qm::TemplateNode& master)
{
    std::vector<Target> out;
    Walk(master, true, [&](const qm::TemplateNode& n) {
        // An object carrying the components of two kinds is listed once for each.
        for (const MoveKind& k : KindList())
            if (HasComponent(n, k.component)) out.push_back({&k, n.name});
    });
    return out;
}

std::set<std::string> MechanicsHeld(const qm::TemplateNode& master)
{
    std::set<std::string> held;
    Walk(master, true, [&](const qm::TemplateNode& n) {
        for (auto& [name, holds] : MechanicList())
            if (holds(n)) held.insert(name);
    });
    return held;
}

} // namespace Moves
