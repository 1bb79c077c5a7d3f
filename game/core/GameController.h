#pragma once
// GameController: the flow of level play — set-up, win, loss, retry, next
// level, skip, and the heart refill.
#include <chrono>

#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameMode.h"

class LevelManager;

class GameController : public qm::Component {
public:
    static GameController* Instance;
    static constexpr int REFILLTIME = 30; ///< minutes per heart

    qm::Ref<LevelManager> levelManager;
    qm::Ref<qm::SceneObject> ps; ///< ambient particles of the main mode
    int currentLevel = 1;
    GameMode currentMode = GameMode::Block;
    int currentEarnedCoin = 0;
    bool canDrawPin = false;
    bool isLevelDone = false;
    /// How the current level ended: 1 won, -1 lost, 0 not yet; and the game time of its set-up and end.
    int verdict = 0;
    double levelStartTime = 0, verdictTime = 0;

    void Start() override;
    void OnDestroy() override;

    void SetUp(int level, GameMode mode, bool isFromMenu, bool delay);
    /// Loads and starts the level; false (nothing set up, back to the home screen, the player told why) when it cannot be loaded.
    bool PrepareLevel(int level, GameMode mode);
    void Clear();
    void Close();
    void ToLevelMenu();
    void ActiveUI();
    void Retry();
    void NextLevel();
    void QuickSkip();
    void FinishLevel();
    void GameOver();
    void CheckHeart();
    /// Whole refill periods from the last loss to `now`; a last loss "in the future" (a clock set
    /// back) counts as none.
    static long RefillPeriods(std::chrono::system_clock::time_point lastDie, std::chrono::system_clock::time_point now);
    void ZoomInCharacter(qm::Node* t);
    void OnChanged();

    static void Describe(qm::FieldTable<GameController>& f);

private:
    qm::Routine DoRate();
    void SetParticles(bool on);
    /// Unlocks, stars and coins of a win or a skip; returns the stars the level had before.
    int RecordWin();
};
