/*
 * Puts a title and a message into one shared dialog and shows it. Callers reach it through
 * Instance, and a second SetUp replaces the first text instead of queueing behind it.
 */
#include "game/ui/MessagePanel.h"

#include "game/localization/LocalizableLabel.h"
#include "game/localization/Localization.h"

#include "engine/scene/SceneObject.h"

MessagePanel* MessagePanel::Instance = nullptr;

void MessagePanel::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void MessagePanel::SetUp(const std::string& message, const std::string& title, bool overrideBackKey)
{
    // The texts come already looked up (or built by the caller): they take the language's font.
    if (auto font = Localization::CurrentDefaultFont()) {
        // Labels name their font by the string Register returns. If the language has no default
        // font, they keep the one they have.
        const std::string& name = LocalizableLabel::Register(*font);
        if (messageText) messageText->font = name;
        if (titleText) titleText->font = name;
    }
    if (messageText) messageText->text = message;
    if (titleText) titleText->text = title;
    // Assigned on each call, so one message's back key setting doesn't carry over to the next.
    overrideBack = overrideBackKey;
    Show();
}

void MessagePanel::Describe(qm::FieldTable<MessagePanel>& f)
{
    f.Base<Panel>().Field("messageText", &MessagePanel::messageText).Field("titleText", &MessagePanel::titleText);
}

QM_COMPONENT(MessagePanel)
