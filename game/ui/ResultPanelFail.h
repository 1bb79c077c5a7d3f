#pragma once
// ResultPanelFail: the lose panel. It takes the heart a loss with a dead hero
// costs, shows the hearts and the time to the next one, and offers retry, skip
// for a rewarded advert, back to the main mode, or, with no heart left, a heart
// for a rewarded advert. The countdown runs while the panel is open and gives a
// heart when it reaches zero (never more than three).
#include <chrono>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/ui/Panel.h"

class ResultPanelFail : public Panel {
public:
    static ResultPanelFail* Instance;

    qm::Ref<qm::UILabel> levelText, levelText2, challengeLevelText, modeLevelText, liveText;
    qm::Ref<qm::Button> adBtn;
    qm::Ref<qm::SceneObject> liveBtn, skipBtn, retryBtn, playNormalBtn, normalObj, challengeObj;
    std::vector<qm::Ref<qm::UIImage>> heartImgs;
    std::vector<qm::Ref<qm::Node>> marks;
    qm::Ref<qm::UIImage> progressBar;
    bool canClick = false;
    std::chrono::seconds span{0};
    float timer = 1;
    qm::Rgba heartColor = qm::Rgba::White();

    void SetUp(int level);
    void Retry();
    void RetryNoHeart();
    void WatchAd();
    void FreeGift();
    void PlayNormalMode();
    void Home();
    void OnBack() override;
    void Close() override { Hide(); }
    void UpdateHeart(int current);
    void PostInit() override;
    void Update() override;
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~ResultPanelFail() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;
    static void Describe(qm::FieldTable<ResultPanelFail>& f);

private:
    void OnFocus(bool focus);
    int level_ = 1;
    int focusListener_ = 0;
};
