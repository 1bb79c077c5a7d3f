/*
 * Waits `after` seconds from Start, then finishes or loses the enclosing map. An unknown verdict
 * word is logged and starts no wait.
 */
#include "game/maps/TimedVerdict.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/LevelMap.h"

void TimedVerdict::Start()
{
    if (verdict != "win" && verdict != "lose") {
        qm::Log::Error("TimedVerdict on '", object().Path(), "': verdict must be \"win\" or \"lose\", not \"", verdict, "\"");
        return;
    }
    StartRoutine(Decide());
}

qm::Routine TimedVerdict::Decide()
{
    co_await qm::Seconds(after);
    // Looked up after the wait, so the parent at that moment counts.
    LevelMap* map = GetComponentInParent<LevelMap>();
    if (!map) {
        qm::Log::Error("TimedVerdict on '", object().Path(), "' is not inside a level");
        co_return;
    }
    if (verdict == "win") map->Finish();
    else map->Lose();
}

QM_COMPONENT(TimedVerdict)
