#pragma once
// Controller: the application-wide controller of the game scene. Repairs and
// reads the player record at start, shows the home screen, and starts a level
// from the menus with a fade through black.
#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameMode.h"

class Controller : public qm::Component {
public:
    static Controller* Instance;
    static std::array<std::string, 5> MODE_NAMES;
    /// Row r: the main levels at which challenge mode r + 1 opens five more levels.
    static constexpr int levelChallengeUnlock[4][12] = {
        {16, 22, 52, 58, 88, 94, 136, 142, 208, 214, 256, 262},
        {28, 34, 64, 70, 100, 106, 160, 166, 220, 226, 268, 274},
        {40, 46, 76, 82, 112, 118, 184, 190, 232, 238, 280, 286},
        {124, 130, 148, 154, 172, 178, 196, 202, 244, 250, 292, 298}};

    qm::Ref<qm::SceneObject> loadingObj;
    qm::Ref<qm::SceneObject> pleaseWaitPanel;
    qm::Ref<qm::SceneObject> loading; ///< black cover for the fade into a level
    bool isTest = false;
    /// The fade cover's opacity, 0 to 1 (drawn by the cover's first child).
    float fadeAlpha = 0;
    /// The delayed set-up at start has shown the home screen.
    bool isReady = false;

    void Awake() override;
    void OnDestroy() override;

    /// The row (challenge mode − 1) whose entry equals `currentLevel`, or −1; `isFirst` when it is the
    /// first of its pair.
    static int IsAtUnlockLevel(int currentLevel, bool& isFirst);
    /// How many levels of a challenge mode are playable now.
    static int GetMaxLevel(GameMode currentMode);
    void PlayChallenge(int level, GameMode mode);
    void PrepareLevel(int level, GameMode mode);
    void SetUpHome();
    /// Tells the player, once, that their record was repaired or cannot be saved (see PrefStore::Health).
    void TellRecordHealth();
    void SetUp() { SetUpHome(); }
    void OnLanguageChanged();
    void ShowLoading();

    static void Describe(qm::FieldTable<Controller>& f);

private:
    qm::Routine DelaySetUp();
    qm::Routine DoSetUpGame(int level, GameMode mode);
    qm::Routine DoShowLoading();
    void SetFade(float alpha);
    std::uint64_t languageSubscription = 0;
    void RepairRecord();
    void EstimateIQ();
};
