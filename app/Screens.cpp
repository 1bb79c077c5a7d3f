#include "app/Screens.h"

#include <algorithm>

#include "game/localization/LocID.h"
#include "game/localization/Localization.h"
#include "engine/core/WallClock.h"
#include "game/core/PrefInfo.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/QuitPanel.h"

namespace qm::app {

const std::vector<std::string>& ScreenNames()
{
    static const std::vector<std::string> names{"message", "quit", "heart", "pause"};
    return names;
}

bool OpenScreen(Scene&, const std::string& name, const std::string& lang, std::string& error)
{
    const auto& names = ScreenNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        error = "no screen named '" + name + "' (message, quit, heart, pause)";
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
    } else if (name == "heart") {
        if (!HeartPanel::Instance) {
            error = "the game scene has no heart panel";
            return false;
        }
        // No heart left, the last one lost ten minutes ago.
        PrefInfo::SetHeart(0);
        PrefInfo::SetLastDieTime(WallClock::Now() - std::chrono::minutes(10));
        HeartPanel::Instance->SetUp();
    } else if (name == "pause") {
        if (!PausePanel::Instance) {
            error = "the game scene has no pause panel";
            return false;
        }
        PausePanel::Instance->SetUp();
    }
    return true;
}

} // namespace qm::app
