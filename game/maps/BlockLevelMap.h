#pragma once
// BlockLevelMap: the rules of the block mode's levels. Like the water-and-lava
// map it tells a rescue, a treasure, a chest or a kill-every-enemy level from
// its "Dynamic" group, wins a kill-all level on the last counted enemy's death,
// gives a reached goal a second of grace and reports a loss a second late; it
// gives no hints and runs no tutorial.
#include "engine/scene/ComponentType.h"
#include "engine/scene/Routine.h"
#include "game/core/LevelMap.h"

class BlockLevelMap : public LevelMap {
public:
    bool isGoblin = false;   ///< at least one enemy ("Goblin" or "Spider")
    bool isGold = false;     ///< a gold goal, with no chest or princess after it
    bool isPrincess = false;
    bool isChest = false;
    int goblinCount = 0;
    qm::Ref<qm::SceneObject> tutObj; ///< overlay hidden at the first pin release
    int totalGoblinKilled = 0;

    void OnDrag(IHintCheckPoint* p) override;
    void Init() override;
    void Check() override;
    void Finish() override;
    void Lose() override;
    void SetUp(int lvl) override;

    bool IsKillAllLevel() const { return isGoblin && !isGold && !isPrincess && !isChest; }

    static void Describe(qm::FieldTable<BlockLevelMap>& f);

private:
    qm::Routine DoVerdict();
    qm::Routine DoLose();
};
