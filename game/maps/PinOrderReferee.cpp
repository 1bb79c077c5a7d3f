/*
 * Polls the live copy's steps each frame and records newly passed ones by name. Update finds them,
 * Done judges them against `order`, and Decide passes the outcome to the map.
 */
#include "game/maps/PinOrderReferee.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/IHintCheckPoint.h"
#include "game/core/LevelMap.h"

void PinOrderReferee::Update()
{
    if (decided || wrong) return;
    LevelMap* map = GetComponentInParent<LevelMap>();
    if (!map || !map->dynamicContent) return;
    // Steps passed within one frame are judged in the order this search returns them.
    for (IHintCheckPoint* step : map->dynamicContent->GetComponentsInChildren<IHintCheckPoint>(true)) {
        auto* c = dynamic_cast<qm::Component*>(step);
        if (!c || !step->IsPassed() || std::find(done.begin(), done.end(), c->object().name) != done.end()) continue;
        Done(c->object().name);
        if (decided || wrong) return;
    }
}

void PinOrderReferee::Done(const std::string& step)
{
    done.push_back(step);
    const std::size_t i = done.size() - 1;
    // With order {A, B}, doing B first is wrong, but it is accepted under `anyOrder`.
    const bool inOrder = anyOrder ? std::find(order.begin(), order.end(), step) != order.end() : i < order.size() && order[i] == step;
    if (!inOrder) {
        wrong = true;
        if (otherwise == "lose") Decide(false);
        else if (otherwise == "win") Decide(true);
        return;
    }
    // Names are recorded once, so with distinct names in `order` equal sizes mean all are done.
    if (done.size() == order.size()) Decide(true);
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

QM_COMPONENT(PinOrderReferee)
