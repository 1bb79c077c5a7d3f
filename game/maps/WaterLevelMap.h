#pragma once
// WaterLevelMap: the rules of the pin levels with water, lava, rock, gold,
// enemies, princesses and chests — every level of the main series.
//
// It tells what kind of level it holds from the "Dynamic" group (a rescue, a
// treasure, a chest, or a kill-every-enemy level), wins a kill-all level when
// the last counted enemy dies, gives a reached goal one second of grace (a
// hero who dies in it loses after all), reports a loss a second after it
// happens, walks the tutorial hand through the first steps, points the hint at
// the next open step, and can start the hero once every step is done.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Routine.h"
#include "game/core/LevelMap.h"

class MoveablePad;

class WaterLevelMap : public LevelMap {
public:
    /// The hint steps of the live copy (pins, side pins, ropes, doors), depth first.
    std::vector<qm::Ref<IHintCheckPoint>> checkPoints;
    /// The tutorial steps, one per entry of `tutObjs`.
    std::vector<qm::Ref<IHintCheckPoint>> tutCheckPoints;
    /// Pads the tutorial shows dragged, beside `tutCheckPoints` (the entry there is empty for a pad):
    /// a pad is no hint step, but the hand may show a first-time player how to drag one.
    std::vector<qm::Ref<MoveablePad>> tutPads;
    bool isGoblin = false;   ///< at least one enemy ("Goblin", "Spider", "Niffle")
    bool isGold = false;     ///< a gold goal, with no chest or princess after it
    bool isPrincess = false; ///< a princess to rescue
    bool isChest = false;    ///< a treasure chest to reach
    bool isDoor = false;     ///< a lava wall to break
    bool isCheckWinManual = false; ///< the hero starts walking once every hint step is done
    int goblinCount = 0;
    qm::Ref<qm::SceneObject> tutObj;              ///< overlay shown at set-up, hidden at the first release
    std::vector<qm::Ref<qm::SceneObject>> tutObjs; ///< what the tutorial hand points at, in order
    int totalGoblinKilled = 0;

    void OnDrag(IHintCheckPoint* p) override;
    void ShowHint() override;
    bool GivesHints() const override { return true; }
    void Init() override;
    void Check() override;
    void Finish() override;
    void Lose() override;
    void SetUp(int lvl) override;

    /// A kill-every-enemy level: enemies and none of the other goals.
    bool IsKillAllLevel() const { return isGoblin && !isDoor && !isGold && !isPrincess && !isChest; }
    /// The step the tutorial hand points at now, or nullptr while it is hidden.
    IHintCheckPoint* HandStep() const;

    static void Describe(qm::FieldTable<WaterLevelMap>& f);

private:
    qm::Routine DoTutorial();
    qm::Routine DoHint(qm::Ref<IHintCheckPoint> step);
    qm::Routine DoManualStart();
    qm::Routine DoVerdict();
    qm::Routine DoLose();

    /// The first hint step not yet done, walking `checkPoints` up to the first step whose name has a ".".
    IHintCheckPoint* NextOpenStep() const;
    void PointHand(IHintCheckPoint* step);
    /// Shows the drag of `pad` to the end of its track it is farther from; returns that end (0 or 1).
    int PointHandAtPad(MoveablePad& pad);
    void HideHand();

    std::vector<std::string> tutNames; ///< names of the tutorial objects, from the master copy
    qm::Ref<IHintCheckPoint> handStep;
    qm::RoutineHandle hintRoutine;
};
