#pragma once
// QuitPanel: asks whether to leave the game. Its text is set in the scene; its
// buttons call Quit and Close.
#include "engine/ui/UILabel.h"
#include "game/ui/Panel.h"

class QuitPanel : public Panel {
public:
    static QuitPanel* Instance;
    qm::Ref<qm::UILabel> messageText;

    void PostInit() override { Instance = this; }
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~QuitPanel() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;
    void SetUp() {}
    /// Hides the panel (the base Hide, whatever a subclass makes of Hide).
    void Close() override { Panel::Hide(); }
    /// Ends the application after this frame.
    void Quit();

    static void Describe(qm::FieldTable<QuitPanel>& f);
};
