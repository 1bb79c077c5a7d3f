#include "game/ui/MessagePanel.h"
#include "engine/scene/ComponentType.h"

MessagePanel* MessagePanel::Instance = nullptr;

void MessagePanel::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void MessagePanel::SetUp(const std::string& text, const std::string& heading, bool overrideBackKey)
{
    message = text;
    title = heading;
    overrideBack = overrideBackKey;
    Show();
}

QM_COMPONENT(MessagePanel)
