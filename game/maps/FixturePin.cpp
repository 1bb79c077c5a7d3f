/*
 * Pulling a pin marks it done and passes its name through the enclosing map to that map's referee,
 * which compares each name with the expected order as it arrives. A full match finishes the map;
 * the first mismatch is settled by `otherwise`. A script shorthand registered during static
 * initialisation can start this chain.
 */
#include "game/maps/FixturePin.h"

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/LevelMap.h"

namespace {

// "pull <name>" for scenes whose pins are stand-ins. The game's own pins register the word for
// real pins; that one takes precedence, whichever registers first.
const bool registered = [] {
    if (!qm::InputScript::HasShorthand("pull")) {
        qm::InputScript::RegisterShorthand("pull", [](qm::Scene& s, const std::vector<std::string>& args) {
            if (args.size() != 1) throw qm::InputScriptError("pull needs the name of a pin");
            // The search stops at the first pin with this name, so a later namesake is not pulled.
            for (qm::Node* r : s.Roots()) {
                for (FixturePin* p : r->object().GetComponentsInChildren<FixturePin>()) {
                    if (p->object().name == args[0]) {
                        p->Pull();
                        return std::vector<qm::InputAction>{};
                    }
                }
            }
            throw qm::InputScriptError("no pin named '" + args[0] + "'");
        });
    }
    return true;
}();

} // namespace

void FixturePin::Pull()
{
    // A repeated pull must not reach the referee, where it would count as another step.
    if (isDone) return;
    isDone = true;
    LevelMap* map = GetComponentInParent<LevelMap>();
    PinOrderReferee* referee = map ? map->GetComponentInChildren<PinOrderReferee>() : nullptr;
    if (referee) referee->Pulled(object().name);
}

void PinOrderReferee::Pulled(const std::string& pin)
{
    if (decided || wrong) return;
    pulled.push_back(pin);
    const std::size_t i = pulled.size() - 1;
    // With order {A, B}, pulling B first compares it with order[0], which is A, and fails. The
    // size test comes first to keep the index in range.
    if (i >= order.size() || order[i] != pin) {
        wrong = true;
        if (otherwise == "lose") Decide(false);
        else if (otherwise == "win") Decide(true);
        return;
    }
    if (pulled.size() == order.size()) Decide(true);
}

void PinOrderReferee::Decide(bool win)
{
    decided = true;
    LevelMap* map = GetComponentInParent<LevelMap>();
    if (!map) {
        qm::Log::Error("PinOrderReferee on '", object().Path(), "' is not inside a level");
        return;
    }
    if (win) map->Finish();
    else map->Lose();
}

QM_COMPONENT(FixturePin)
QM_COMPONENT(PinOrderReferee)
