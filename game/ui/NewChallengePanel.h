#pragma once
// NewChallengePanel: announces, after a main-mode win, that a challenge mode has
// opened or has new levels. Play goes straight into the mode; continue goes on
// with the main series. The back key does not close it.
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/core/GameMode.h"
#include "game/ui/Panel.h"

class NewChallengePanel : public Panel {
public:
    static NewChallengePanel* Instance;
    GameMode currentMode = GameMode::Gold;
    qm::Ref<qm::UILabel> modeText, messageText, lvText;
    qm::Ref<qm::UIImage> previewImg;
    std::vector<qm::Sprite> previewSprites; ///< index mode − 1
    qm::SoundClip clip;

    void PostInit() override { Instance = this; }
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~NewChallengePanel() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;
    void OnBack() override {}
    void SetUp(GameMode mode);
    void PlayNow();
    void ContinueNormalMode();
    static void Describe(qm::FieldTable<NewChallengePanel>& f);
};
