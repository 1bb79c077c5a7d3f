#include "app/Screens.h"

#include <algorithm>

#include "game/localization/LocID.h"
#include "game/localization/Localization.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/QuitPanel.h"

namespace qm::app {

const std::vector<std::string>& ScreenNames()
{
    static const std::vector<std::string> names{"message", "quit"};
    return names;
}

bool OpenScreen(Scene&, const std::string& name, const std::string& lang, std::string& error)
{
    const auto& names = ScreenNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        error = "no screen named '" + name + "' (message, quit)";
        return false;
    }
    if (!lang.empty()) {
        const auto languages = Localization::LanguageSettings();
        if (std::none_of(languages.begin(), languages.end(), [&](const LanguageInfo& l) { return l.Language == lang; })) {
            error = "no language '" + lang + "' (en, vi, es, gm, ita, jp, kr, ru, in, cn)";
            return false;
        }
        Localization::SwitchLanguage(lang);
    }
    if (name == "message") {
        if (!MessagePanel::Instance) {
            error = "the game scene has no message panel";
            return false;
        }
        // The heart panel's message: a text looked up by key, as the game shows it.
        MessagePanel::Instance->SetUp(Localization::GetEntry(nullptr, Loc::ID::Message::ReceiveHeartText, "").Content,
                                      Localization::GetEntry(nullptr, Loc::ID::Message::TitleText, "MESSAGE").Content, false);
    } else if (name == "quit") {
        if (!QuitPanel::Instance) {
            error = "the game scene has no quit panel";
            return false;
        }
        QuitPanel::Instance->Show();
    }
    return true;
}

} // namespace qm::app
