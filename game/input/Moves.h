#pragma once
// Moves: the things a player does to one target of a level — pull a pin, and
// every other kind a mechanic adds (cut a rope, tap a block, ...). A kind is
// defined once, here in its registration, and from then on it is
//   - a word of the input scripts: "<word> <target> [<choice>] at <t>", expanded
//     into the finger's actions when it falls due (so `sim --input`, `shot
//     --input`, the solutions and `verify` all speak it);
//   - a kind of target `verify` finds in a level file (the objects of the master
//     copy carrying the kind's component) and explores: leaving a solution's
//     move out, playing its moves in other orders, and — for kinds whose unused
//     targets must be traps — making each unused target's move first;
//   - a mechanic the level must declare (LevelMap's "mechanics").
//
// A mechanic plugs in by registering from a static initialiser in its own file:
//
//   [[maybe_unused]] const bool registered = Moves::Register({
//       .word = "cut", .component = "Rope", .mechanic = "rope",
//       .expand = [](qm::Scene& s, const std::string& rope, const std::string&) {
//           return CutSwipe(Moves::FindTarget<Rope>(s, rope, "cut")); } });
//
// Mechanics without a move (water, a goblin, a saw) register with
// Moves::RegisterMechanic, saying how `verify` sees them in a level file.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace Moves {

struct MoveKind {
    std::string word;      ///< the script word: "pull"
    std::string component; ///< the component type that makes an object a target: "TouchPin"
    std::string mechanic;  ///< the mechanic it belongs to, as levels declare it: "pin"
    /// Targets the solution leaves alone must be traps (making that move first loses). Off for kinds
    /// a level may hold for show or as harmless extras (wood blocks, pads).
    bool trapIfUnused = true;
    /// One target may be moved more than once (a side pin is tapped again).
    bool repeatable = false;
    /// The choices of one target, written after its name ("to top", "to bottom" for a pad dragged to
    /// one of its ends); empty when a target has one move. `verify` tries each.
    std::vector<std::string> choices;
    /// The hint and the tutorial can point at a target of this kind (its component is a hint step):
    /// off for pads and wood blocks, which the hint passes over.
    bool hinted = true;
    /// The finger's actions for the move, times from when it falls due. Throws qm::InputScriptError
    /// for a target not in play (the statement is then skipped and logged).
    std::function<std::vector<qm::InputAction>(qm::Scene&, const std::string& target, const std::string& choice)> expand;
};

/// One move of a script: "pull water pin at 0.5".
struct Move {
    std::string word, target, choice;
    double at = 0;
    /// "pull water pin at 0.5"
    std::string Script() const;
    /// "pull water pin" (without the time): names the move in reports and orders.
    std::string Name() const;
    bool operator==(const Move& o) const { return word == o.word && target == o.target && choice == o.choice; }
};

/// Registers a kind (and its script word and mechanic). Call from a static initialiser.
bool Register(MoveKind kind);
/// Registers a mechanic without a move: `holds` tells whether one object of a level file shows it
/// (objects switched off are never asked).
bool RegisterMechanic(const std::string& name, std::function<bool(const qm::TemplateNode&)> holds);
/// A mechanic shown by objects carrying the component type `component`.
bool RegisterMechanicByComponent(const std::string& name, const std::string& component);
/// ... by objects tagged `tag`.
bool RegisterMechanicByTag(const std::string& name, const std::string& tag);

const std::vector<MoveKind>& Kinds();
const MoveKind* FindKind(std::string_view word);
/// Every mechanic's name, sorted.
std::vector<std::string> MechanicNames();

/// The moves of a script in time order (statements that are no move are left out). A statement
/// that names a kind's word but no target throws qm::InputScriptError.
std::vector<Move> Parse(const std::string& script);

/// A target of a level: an object of the master copy that carries a kind's component.
struct Target {
    const MoveKind* kind = nullptr;
    std::string name;
};
/// The targets of a level's master copy, in file order. Objects switched off themselves are left out
/// (their children are not), like the map's own searches.
std::vector<Target> FindTargets(const qm::TemplateNode& master);
/// The mechanics a level's master copy holds.
std::set<std::string> MechanicsHeld(const qm::TemplateNode& master);

/// The one live (active) component `C` of the scene on an object named `name`, for a kind's
/// `expand`. Throws qm::InputScriptError naming `word` when there is none or several.
template <class C>
C* FindTarget(qm::Scene& scene, const std::string& name, const char* word)
{
    if (name.empty()) throw qm::InputScriptError(std::string(word) + ": which one? (" + word + " <name> at <seconds>)");
    C* found = nullptr;
    int count = 0;
    for (qm::Node* root : scene.Roots()) {
        for (C* c : root->object().template GetComponentsInChildren<C>()) {
            if (c->isActiveAndEnabled() && c->name() == name) {
                found = c;
                ++count;
            }
        }
    }
    if (count == 0) throw qm::InputScriptError(std::string(word) + ": nothing named '" + name + "' in play");
    if (count > 1) throw qm::InputScriptError(std::string(word) + ": " + std::to_string(count) + " objects are named '" + name + "'");
    return found;
}

} // namespace Moves
