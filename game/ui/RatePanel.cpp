/*
 * Turns taps on the star images into a rating and acts on it. PostInit connects the stars that
 * have a button to SetStar, which repaints the row and keeps the choice in currentStar; RateNow
 * reads that number later. SetUp clears the previous choice before it shows the panel. RateNow
 * writes the "Rate" preference, while Later closes without touching it.
 */
#include "game/ui/RatePanel.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"
#include "engine/platform/Application.h"
#include "engine/scene/Resources.h"
#include "engine/store/PrefStore.h"

RatePanel* RatePanel::Instance = nullptr;

void RatePanel::PostInit()
{
    Instance = this;
    for (std::size_t i = 0; i < starImgs.size(); ++i) {
        if (!starImgs[i]) continue;
        if (auto* b = starImgs[i]->object().GetComponent<qm::Button>()) {
            // The listener tests its Ref, so a tap after the panel is gone does nothing; `i` is
            // copied, so each star keeps its own index.
            b->AddListener([r = qm::Ref<RatePanel>(this), i] {
                if (r) r->SetStar(static_cast<int>(i));
            });
        }
    }
}

void RatePanel::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void RatePanel::SetUp()
{
    SetStar(-1);
    if (ratePanel) ratePanel->SetActive(true);
    Show();
}

// Index 2 makes currentStar 3: images 0 to 2 are lit, image 3 gets the common unlit sprite and
// image 4 its own unlit one.
void RatePanel::SetStar(int index)
{
    if (rateBtn) rateBtn->SetInteractable(index != -1);
    currentStar = index + 1;
    for (std::size_t i = 0; i < starImgs.size(); ++i) {
        if (!starImgs[i]) continue;
        const int n = static_cast<int>(i);
        starImgs[i]->sprite = n <= index ? starActiveSprite : n == 4 ? starDeactivesSprite2 : starDeactiveSprite;
    }
}

std::string RatePanel::StorePage()
{
    const auto text = qm::Resources::ReadText("settings/Store.json");
    if (!text) {
        qm::Log::Warn("rate: settings/Store.json not found; no store page");
        return {};
    }
    const nlohmann::json j = qm::ParseStrictJsonOrDiscarded(*text); // a key given twice is refused
    // is_object() has to come first: value() throws on anything but an object, a discarded parse
    // included.
    if (!j.is_object() || !j.value("storePage", nlohmann::json()).is_string() || !j.value("appId", nlohmann::json()).is_string()) {
        qm::Log::Warn("rate: settings/Store.json needs the texts \"storePage\" and \"appId\"");
        return {};
    }
    // Joined with no separator, so "storePage" must end where the id begins.
    return j["storePage"].get<std::string>() + j["appId"].get<std::string>();
}

void RatePanel::RateNow()
{
    if (currentStar == 5) {
        const std::string page = StorePage();
        // Only web links are ever opened (the application refuses anything else).
        if (!page.empty()) qm::Application::OpenLink(page);
    }
    Close();
    // Written for any star count, even when no page was opened.
    qm::Prefs::SetInt("Rate", 1);
}

void RatePanel::Later() { Close(); }

void RatePanel::Describe(qm::FieldTable<RatePanel>& f)
{
    f.Base<Panel>();
    f.Field("ratePanel", &RatePanel::ratePanel).Field("starImgs", &RatePanel::starImgs);
    f.Field("starActiveSprite", &RatePanel::starActiveSprite).Field("starDeactiveSprite", &RatePanel::starDeactiveSprite);
    f.Field("starDeactivesSprite2", &RatePanel::starDeactivesSprite2).Field("rateBtnImg", &RatePanel::rateBtnImg);
    f.Field("rateBtn", &RatePanel::rateBtn).Field("submitBtn", &RatePanel::submitBtn);
    f.Method("RateNow", &RatePanel::RateNow).Method("Later", &RatePanel::Later);
}

QM_COMPONENT(RatePanel)
