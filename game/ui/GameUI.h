#pragma once
// GameUI: the in-game interface of a level: the level number (or the challenge
// mode and its level), the hearts, the coin counter and, in the main mode, the
// marks of the current group of five levels; buttons to retry, ask for a hint,
// skip for a rewarded advert and leave. When the level ends it stages the way
// into the result panels: the wait, the zoom on the deciding actor, applause and
// fireworks. It is never on the back-key stack.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/core/GameMode.h"
#include "game/localization/Localization.h"
#include "game/ui/Panel.h"

class GameUI : public Panel {
public:
    static GameUI* Instance;
    enum class Result { None, Win, Lose };

    qm::Ref<qm::UILabel> levelText, challengeLevelText, modeText;
    std::vector<qm::Ref<qm::Node>> marks;
    qm::Ref<qm::UIImage> progressBar;
    std::vector<qm::Ref<qm::UIImage>> heartImgs;
    /// Level-kind icons shared with the result panels: 0 treasure, 1 goblin, 2 chest, 3 any other.
    std::vector<qm::Sprite> iconSprites;
    qm::Ref<qm::SceneObject> progressObj, normalObj, challengeObj, heartObj;
    /// The hint button: shown only where the level's map gives hints.
    qm::Ref<qm::SceneObject> hintObj;
    qm::Rgba heartColor = qm::Rgba::White();

    int level = 0;
    GameMode mode = GameMode::Block;
    /// The verdict whose transition was started for this level, and its coins.
    Result shownResult = Result::None;
    int resultCoins = 0;

    void Show() override { Active(); }
    void Active() override;
    void Hide() override;
    void Deactive() override;
    void Close() override { Deactive(); }
    void PostInit() override;
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~GameUI() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;

    void SetUp(int lvl, GameMode m);
    void UpdateHeart(int current);
    void ShowResult(int lvl, int coins);
    void ShowResultFail(int lvl, int coins);
    void Retry();
    void ShowHint();
    void Skip();
    void ToHome();
    void OpenPause();
    void Back() {}

    static void Describe(qm::FieldTable<GameUI>& f);

private:
    /// The level line and the mode name in the current language.
    void WriteTexts();
    Localization::SwitchToken languageToken_ = 0;
    void FillMarks(int lvl);
    qm::Routine Spin(qm::Ref<qm::Node> highlight);
    qm::Routine WinTransition(int lvl, int coins);
    qm::Routine LoseTransition(int lvl);
    void ZoomOnDecider();
};
