#pragma once
// RatePanel: asks for a one-to-five-star rating; five stars go on to the game's
// store page. Either way of leaving through "rate" means the prompt never returns.
// The store page address is a setting (settings/Store.json), never compiled in.
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/ui/Panel.h"

class RatePanel : public Panel {
public:
    static RatePanel* Instance;
    qm::Ref<qm::SceneObject> ratePanel;
    std::vector<qm::Ref<qm::UIImage>> starImgs;
    qm::Sprite starActiveSprite, starDeactiveSprite, starDeactivesSprite2;
    qm::Ref<qm::UIImage> rateBtnImg;
    qm::Ref<qm::Button> rateBtn, submitBtn;
    int currentStar = 0;

    void PostInit() override;
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~RatePanel() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;
    void SetUp();
    /// Stars 0 to `index` lit; -1 lights none and disables rating.
    void SetStar(int index);
    void RateNow();
    void Later();
    /// The store page of this game from the settings, or "" when it is not configured.
    static std::string StorePage();
    static void Describe(qm::FieldTable<RatePanel>& f);
};
