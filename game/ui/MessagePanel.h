#pragma once
// MessagePanel: a dialog with a title and a message, closed by its buttons (bound
// to Close) or the back key.
#include <string>

#include "engine/ui/UILabel.h"
#include "game/ui/Panel.h"

class MessagePanel : public Panel {
public:
    static MessagePanel* Instance;
    qm::Ref<qm::UILabel> messageText;
    qm::Ref<qm::UILabel> titleText;

    void PostInit() override { Instance = this; }
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~MessagePanel() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;
    /// Shows `message` under `title` in the current language's font. With `overrideBack` the back key
    /// stays blocked until BackButtonController::SetBack is called.
    void SetUp(const std::string& message, const std::string& title, bool overrideBack);

    static void Describe(qm::FieldTable<MessagePanel>& f);
};
