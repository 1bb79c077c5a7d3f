#pragma once
// LevelChallengePanel: the level picker of a challenge mode, a page of numbered
// level buttons; a mode still locked shows which main level opens it instead.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/core/GameMode.h"
#include "game/ui/Panel.h"

class LevelButton;

class LevelChallengePanel : public Panel {
public:
    static LevelChallengePanel* Instance;
    std::vector<qm::Ref<LevelButton>> buttons;
    int levelPerPage = 20;
    GameMode currentMode = GameMode::Gold;
    int current = 0; ///< the page shown, from 0
    qm::Ref<qm::UILabel> modeNameText, lockText, normalLevelText;
    qm::Ref<qm::SceneObject> unlockObj, lockObj, nextBtn, prevBtn;
    qm::Ref<qm::UIImage> panelImg, modePreviewImg;
    std::vector<qm::Sprite> panelSprites; ///< by mode; entry 0 serves a locked mode
    std::vector<qm::Sprite> modeSprites, modeDisableSprites; ///< index mode − 1

    void SetUp(GameMode mode);
    void Next();
    void Previous();
    void OnSelected(LevelButton* button);
    void PlayNormalLevel();
    void Deactive() override;
    void PostInit() override { Instance = this; }
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~LevelChallengePanel() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;
    static void Describe(qm::FieldTable<LevelChallengePanel>& f);

private:
    int LastPage() const;
    void RefreshPage();
};
