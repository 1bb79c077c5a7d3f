/*
 * Applies the interface language and highlights the label of the one in use. PostInit does the
 * start-up work: it settles the stored preference, switches to it, then fills texts and dict from
 * the holder's children and connects each button to Select. Select stores the new code, switches,
 * and calls UpdateSelected, which recolours the labels held in those two containers and so has
 * nothing to mark before PostInit has run.
 */
#include "game/ui/LanguagePanel.h"
#include "engine/scene/SceneObject.h"

#include "engine/platform/Application.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Button.h"
#include "game/localization/LocalizableLabel.h"
#include "game/localization/Localization.h"
#include "game/services/AnalyticsManager.h"

using qm::Prefs;

LanguagePanel* LanguagePanel::Instance = nullptr;
// The position ties a code to its button, so the list and the holder's children must be reordered
// together. The same strings are saved as the preference and used as keys in dict, so changing one
// also affects choices already stored.
const std::vector<std::string> LanguagePanel::CODES{"en", "vi", "es", "gm", "in", "ita", "jp", "kr", "ru"};

namespace {
// Device languages the game speaks, in the order they are tried, with the game's code for each.
const std::pair<const char*, const char*> DEVICE_LANGUAGES[] = {{"en", "en"}, {"vi", "vi"}, {"es", "es"}, {"de", "gm"},
                                                                {"it", "ita"}, {"ja", "jp"}, {"ko", "kr"}, {"ru", "ru"}};
} // namespace

void LanguagePanel::PostInit()
{
    // FirstLang records that the device language has been tried, so later starts keep the player's
    // own choice. A device reporting "de" stores "gm"; one that matches no entry stores nothing,
    // and the read below falls back to "en" if no language was saved before.
    if (Prefs::GetInt("FirstLang", 0) == 0) {
        const std::string device = qm::Application::SystemLanguage();
        for (const auto& [system, code] : DEVICE_LANGUAGES) {
            if (device == system) {
                Prefs::SetString("Language", code);
                break;
            }
        }
        Prefs::SetInt("FirstLang", 1);
    }
    Localization::SwitchLanguage(Prefs::GetString("Language", "en"));

    texts.clear();
    dict.clear();
    if (holder) {
        const auto settings = Localization::LanguageSettings();
        std::size_t i = 0;
        for (qm::Node* child : holder->Children()) {
            auto* label = child->object().GetComponentInChildren<qm::UILabel>(true);
            texts.emplace_back(label);
            // Children beyond the end of CODES still have their label in texts, but get no code,
            // font or listener.
            if (i < CODES.size()) {
                const std::string code = CODES[i];
                // Each language is written in its own script and font, so its speakers find it.
                for (const LanguageInfo& l : settings) {
                    if (l.Language != code || !label) continue;
                    label->text = l.DisplayName;
                    if (auto font = Localization::GetFont(l.DefaultFontName)) label->font = LocalizableLabel::Register(*font);
                }
                if (label) dict[code] = label;
                if (auto* b = child->object().GetComponent<qm::Button>()) {
                    // The code is captured by value because the listener outlives this loop's
                    // local string.
                    b->AddListener([r = qm::Ref<LanguagePanel>(this), code] {
                        if (r) r->Select(code);
                    });
                }
            }
            ++i;
        }
    }
    Instance = this;
}

void LanguagePanel::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void LanguagePanel::SetUp(bool isFirst)
{
    first = isFirst;
    UpdateSelected();
    if (!first) AnalyticsManager::LogEvent("Panel_LanguageOpen");
    Show();
}

void LanguagePanel::UpdateSelected()
{
    // All labels go back to the default colour first, so the previous choice doesn't stay
    // highlighted beside the new one.
    for (auto& t : texts) {
        if (t) t->color = defC;
    }
    std::string current = Localization::CurrentLanguage();
    if (current.empty()) current = Prefs::GetString("Language", "en");
    // Looking the code up with find means that an unknown language highlights nothing and adds no
    // empty entry to dict.
    if (auto it = dict.find(current); it != dict.end() && it->second) it->second->color = pickC;
}

void LanguagePanel::Select(const std::string& key)
{
    Prefs::SetString("Language", key);
    Localization::SwitchLanguage(key);
    UpdateSelected();
    AnalyticsManager::LogEvent("Panel_LanguageSwitch_" + key);
}

void LanguagePanel::Deactive() { object().SetActive(false); }

void LanguagePanel::Describe(qm::FieldTable<LanguagePanel>& f)
{
    f.Base<Panel>().Field("holder", &LanguagePanel::holder).Field("flagSprites", &LanguagePanel::flagSprites);
    f.Field("defC", &LanguagePanel::defC).Field("pickC", &LanguagePanel::pickC);
}

QM_COMPONENT(LanguagePanel)
