#pragma once
// MessagePanel: a message with a title.
#include <string>

#include "game/ui/Panel.h"

class MessagePanel : public Panel {
public:
    static MessagePanel* Instance;
    std::string message, title;
    bool overrideBack = false;
    void PostInit() override { Instance = this; }
    void OnDestroy() override;
    void SetUp(const std::string& text, const std::string& heading, bool overrideBackKey);
};
