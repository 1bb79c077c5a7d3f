/*
 * Brings one named panel of the running game scene into view, in a chosen language, so that it can
 * be pictured. OpenScreen checks the name against ScreenNames, switches the language through
 * UseLanguage, then sets up the panel. Panels are reached through their static Instance pointers
 * and not through the scene parameter, so the game scene must have been started first. Failures
 * come back as false with a message in `error`.
 */
#include "app/Screens.h"

#include <algorithm>

#include "engine/core/WallClock.h"
#include "game/core/PrefInfo.h"
#include "game/localization/LocID.h"
#include "game/localization/Localization.h"
#include "game/ui/FinishChallengePanel.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/Home.h"
#include "game/ui/LanguagePanel.h"
#include "game/ui/LevelChallengePanel.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/NewChallengePanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/QuitPanel.h"
#include "game/ui/RatePanel.h"
#include "game/ui/SettingPanel.h"

namespace qm::app {

// Built on the first call and kept for the life of the program, so callers may hold the reference.
const std::vector<std::string>& ScreenNames()
{
    static const std::vector<std::string> names{"home", "modes", "settings", "language", "rate", "newmode", "finishmode", "endless",
                                                "message", "quit", "heart", "pause"};
    return names;
}

// The language is switched only after the code is found in LanguageSettings; an unknown one leaves
// the current language as it was. The codes in the error text are written out by hand, so a new
// language needs adding there too.
bool UseLanguage(const std::string& lang, std::string& error)
{
    if (lang.empty()) return true;
    const auto languages = Localization::LanguageSettings();
    if (std::none_of(languages.begin(), languages.end(), [&](const LanguageInfo& l) { return l.Language == lang; })) {
        error = "no language '" + lang + "' (en, vi, es, gm, ita, jp, kr, ru, in, cn)";
        return false;
    }
    Localization::SwitchLanguage(lang);
    return true;
}

// The name is checked before the language is switched, so an unknown name changes nothing. A
// missing panel is noticed only after the switch.
bool OpenScreen(Scene&, const std::string& name, const std::string& lang, std::string& error)
{
    const auto& names = ScreenNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        std::string list;
        for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
        error = "no screen named '" + name + "' (" + list + ")";
        return false;
    }
    // This comes before any SetUp call, so that texts looked up by key below, such as those of the
    // message panel, are in the new language.
    if (!UseLanguage(lang, error)) return false;
    // Each screen as the game opens it; the home screen is already up under all of them.
    auto missing = [&](const char* what) {
        error = std::string("the game scene has no ") + what;
        return false;
    };
    if (name == "home") {
        // Nothing has to be opened here; the branch only confirms that the home screen exists.
        if (!Home::Instance) return missing("home screen");
    } else if (name == "modes") {
        if (!LevelChallengePanel::Instance) return missing("level picker");
        LevelChallengePanel::Instance->SetUp(GameMode::Gold);
    } else if (name == "settings") {
        if (!SettingPanel::Instance) return missing("settings panel");
        SettingPanel::Instance->SetUp();
    } else if (name == "language") {
        if (!LanguagePanel::Instance) return missing("language panel");
        LanguagePanel::Instance->SetUp(false);
    } else if (name == "rate") {
        if (!RatePanel::Instance) return missing("rating panel");
        RatePanel::Instance->SetUp();
        RatePanel::Instance->SetStar(3);
    } else if (name == "newmode") {
        if (!NewChallengePanel::Instance) return missing("new-challenge panel");
        NewChallengePanel::Instance->SetUp(GameMode::Gold);
    } else if (name == "finishmode") {
        if (!FinishChallengePanel::Instance) return missing("mode-finished panel");
        FinishChallengePanel::Instance->SetUp(GameMode::Tower);
    } else if (name == "endless") {
        if (!FinishEndlessPanel::Instance) return missing("end-of-content panel");
        // The text is passed in as it stands, not looked up by key as for the message panel.
        FinishEndlessPanel::Instance->SetUp("More levels are coming every week\nStay tuned");
    } else if (name == "message") {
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
        // Both values are set before SetUp, so they are in place when the panel opens. Counting
        // back from the clock keeps the loss ten minutes old whenever the picture is taken.
        PrefInfo::SetLastDieTime(WallClock::Now() - std::chrono::minutes(10));
        HeartPanel::Instance->SetUp();
    } else if (name == "pause") {
        if (!PausePanel::Instance) {
            error = "the game scene has no pause panel";
            return false;
        }
        PausePanel::Instance->SetUp();
    }
    // Every name that passed the check and did not fail ends here, even one without a branch. A
    // name added to ScreenNames therefore needs a branch above, or success is reported with no
    // panel opened.
    return true;
}

} // namespace qm::app
