#pragma once
// PausePanel: the pause dialog of a level (chapter and level, home, level
// choice, retry, resume). Opened only by a control.
#include "engine/ui/UILabel.h"
#include "game/ui/Panel.h"

class PausePanel : public Panel {
public:
    static PausePanel* Instance;
    qm::Ref<qm::UILabel> levelText;

    void SetUp();
    void BackHome();
    void SelectLevel();
    void Retry();
    void Setting() { Close(); }
    void Resume() { Close(); }
    void Close() override { Hide(); }
    void PostInit() override { Instance = this; }
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~PausePanel() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;
    static void Describe(qm::FieldTable<PausePanel>& f);
};
