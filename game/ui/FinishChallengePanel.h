#pragma once
// FinishChallengePanel: every open level of a challenge mode has been won; the
// player goes back to the main series (the back key does the same).
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/core/GameMode.h"
#include "game/ui/Panel.h"

class FinishChallengePanel : public Panel {
public:
    static FinishChallengePanel* Instance;
    GameMode mode = GameMode::Gold; ///< the mode just finished
    qm::Ref<qm::UILabel> modeText, playText;
    qm::Ref<qm::UIImage> previewImg;
    std::vector<qm::Sprite> previewSprites; ///< index mode − 1
    qm::SoundClip clip;

    void PostInit() override { Instance = this; }
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~FinishChallengePanel() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;
    void OnBack() override { PlayNormalLevel(); }
    void SetUp(GameMode m);
    void PlayNormalLevel();
    static void Describe(qm::FieldTable<FinishChallengePanel>& f);
};
