#pragma once
// GameUI: the in-game interface of a level (level number, buttons) and the
// win and loss transitions into the result panels.
#include "game/core/GameMode.h"
#include "game/ui/Panel.h"

class GameUI : public Panel {
public:
    static GameUI* Instance;
    enum class Result { None, Win, Lose };

    int level = 0;
    GameMode mode = GameMode::Block;
    Result shownResult = Result::None;
    int resultCoins = 0;

    static void Describe(qm::FieldTable<GameUI>& f) { f.Base<Panel>(); }
    void PostInit() override { Instance = this; }
    void OnDestroy() override;
    void SetUp(int lvl, GameMode m);
    void ShowResult(int lvl, int coins);
    void ShowResultFail(int lvl, int coins);
};
