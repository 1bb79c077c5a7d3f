#pragma once
// GoldMap: the rules of the treasure levels. The player's pins and cuts pour
// gold into a weighing chest while a row of spikes keeps the hero back. The
// level is won the moment the chest is full (the spikes sink and the hero goes
// to his gold), and lost a second after the hero or the chest is lost or more
// than three coins are destroyed. Enemy deaths decide nothing; there are no
// hints.
#include "engine/scene/ComponentType.h"
#include "engine/scene/Routine.h"
#include "game/core/LevelMap.h"

class SpikeTrap2;
class WeightChest;

class GoldMap : public LevelMap {
public:
    qm::Ref<qm::SceneObject> tutObj; ///< optional overlay, hidden at the first pin release or cut
    qm::Ref<SpikeTrap2> spikeTrap;   ///< the live copy's spike row
    qm::Ref<WeightChest> chest;      ///< the live copy's weighing chest

    static constexpr float LOSE_DELAY = 1.0f;

    void OnDrag(IHintCheckPoint* p) override;
    void Init() override;
    void Check() override {}
    void Finish() override;
    void Lose() override;
    void SetUp(int lvl) override;

    static void Describe(qm::FieldTable<GoldMap>& f);

private:
    qm::Routine DoLose();
};
