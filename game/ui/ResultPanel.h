#pragma once
// ResultPanel: the win panel. It credits the coins of the win and sends them
// flying to the coin counter, counts the player's "IQ" up, shows in the main
// mode how far the player has come in the current group of five levels, and
// offers the way on: next level, retry, home, twice the coins for a rewarded
// advert, a newly opened challenge mode, or back to the main mode.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/ui/Panel.h"

class ResultPanel : public Panel {
public:
    static ResultPanel* Instance;

    qm::Ref<qm::UILabel> levelText, earnedCoinText, newChallengeLevelText;
    qm::Ref<qm::UILabel> normalLevelTextSmall, normalLevelTextBig, challengeLevelText, modeLevelText, iqText;
    qm::Ref<qm::Button> multiBtn;
    std::vector<qm::Ref<qm::Node>> marks;
    qm::Ref<qm::UIImage> progressBar;
    qm::Ref<qm::UIImage> modeIconImg;
    /// One icon per challenge mode: index 0 for mode 1 up to 3 for mode 4.
    std::vector<qm::Sprite> modeSprites;
    long earnedCoin = 0;
    bool canClick = false;
    qm::Ref<qm::SceneObject> nextBig, nextSmall, playNormalModeBig, playNormalModeSmall, challengeBig, adBig;
    qm::Ref<qm::SceneObject> progressNormalObj, challengeObj;
    /// Stars thrown out of the last mark when the win completes a group of five.
    qm::Ref<qm::SceneObject> groupBurst;
    static constexpr float GROUP_BURST_SECONDS = 1.0f;

    void SetUp(int level, long coins);
    void Next();
    void Retry();
    void ToHome();
    void OnBack() override;
    void Close() override;
    void MultiplyCoin();
    void OnMultiplyCoin();
    void PlayNormalMode();
    void PlayChallengeMode();
    void Share();
    void SkipEndGame();
    void PostInit() override { Instance = this; }
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~ResultPanel() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;
    static void Describe(qm::FieldTable<ResultPanel>& f);

private:
    void Burst();
    qm::Routine CountIQ();
    qm::Routine Progress(int level);
    qm::Routine CelebrateGroup();
};
