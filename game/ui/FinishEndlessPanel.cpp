#include "game/ui/FinishEndlessPanel.h"
#include "engine/scene/SceneObject.h"

#include "game/localization/LocID.h"
#include "game/ui/UIText.h"

FinishEndlessPanel* FinishEndlessPanel::Instance = nullptr;

namespace {
// The one message the game passes, written in English by its callers.
const char* ENDLESS_TEXT = "More levels are coming every week\nStay tuned";
} // namespace

void FinishEndlessPanel::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void FinishEndlessPanel::SetUp(const std::string& text)
{
    message = text;
    if (messageText) {
        // The game's own message reads in the player's language; any other is shown as given.
        if (text == ENDLESS_TEXT) {
            messageText->text = UIText::Localized(messageText.Get(), Loc::ID::Message::MoreLevelsComingText, text);
        } else {
            UIText::UseDefaultFont(messageText.Get());
            messageText->text = text;
        }
    }
    Show();
}

void FinishEndlessPanel::Describe(qm::FieldTable<FinishEndlessPanel>& f)
{
    f.Base<Panel>().Field("messageText", &FinishEndlessPanel::messageText);
}

QM_COMPONENT(FinishEndlessPanel)
