/*
 * Draws one mode button from saved progress and reacts when it is pressed. Refresh chooses between
 * the open, locked and coming-soon looks, and Update then animates the notice for as long as
 * Refresh leaves it switched on. Refresh runs when the button is enabled and again on a language
 * switch. A press goes through the heart check before the level picker is set up.
 */
#include "game/ui/ModeButton.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/RectTransform.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/PrefInfo.h"
#include "game/localization/LocID.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/LevelChallengePanel.h"
#include "game/ui/UIText.h"

namespace {
// Gives null for an index outside the list and for an empty sprite, so Refresh keeps the picture
// already shown. The pointer goes into the vector and lasts only until the list changes.
const qm::Sprite* At(const std::vector<qm::Sprite>& v, int i)
{
    return i >= 0 && i < static_cast<int>(v.size()) && v[static_cast<std::size_t>(i)] ? &v[static_cast<std::size_t>(i)] : nullptr;
}
} // namespace

void ModeButton::OnEnable()
{
    angle_ = 0;
    Refresh();
    // Dropping the old token first keeps one subscription per button even if OnEnable runs twice
    // in a row.
    Localization::RemoveOnSwitchLanguageDelegate(languageToken_);
    languageToken_ = Localization::AddOnSwitchLanguageDelegate([r = qm::Ref<ModeButton>(this)] {
        if (r) r->Refresh();
    });
}

void ModeButton::OnDisable()
{
    Localization::RemoveOnSwitchLanguageDelegate(languageToken_);
    languageToken_ = 0;
}

void ModeButton::Refresh()
{
    const int index = static_cast<int>(mode) - 1;
    const int count = ModeLevelCount(mode);
    const int max = std::min(Controller::GetMaxLevel(mode), count);
    // The unlocked level is the next one to play, so one less is done: unlocked 4 with 10 open
    // reads 03/10 and leaves the notice on.
    const int done = PrefInfo::GetTotalUnlockedLevel(mode) - 1;
    if (max > 0) {
        if (img) {
            if (const qm::Sprite* s = At(iconSprites, index)) img->sprite = *s;
        }
        if (text) {
            UIText::UseDefaultFont(text.Get());
            text->text = UIText::TwoDigits(done) + "/" + UIText::TwoDigits(max);
        }
        const bool waiting = done < max;
        if (notiImg) notiImg->sprite = waiting ? noticeSprite : markDoneSprite;
        if (notiObj) notiObj->SetActive(waiting);
    } else {
        if (notiObj) notiObj->SetActive(false);
        if (img) {
            if (const qm::Sprite* s = At(disableSprites, index)) img->sprite = *s;
        }
        if (text) {
            if (count <= 0) {
                text->text = UIText::Localized(text.Get(), Loc::ID::Common::ComingSoonText, "Coming soon");
            } else {
                // The unlock table is read only for indexes 0 to 3; another mode shows 0.
                const int unlockAt = index >= 0 && index < 4 ? Controller::levelChallengeUnlock[index][0] : 0;
                text->text = "<sprite=4>" + UIText::Localized(text.Get(), Loc::ID::Common::LevelShortText, "Lv.") + std::to_string(unlockAt);
            }
        }
    }
}

void ModeButton::Update()
{
    if (!notiObj || !notiObj->activeSelf()) return;
    // The step is per frame, so one pulse takes 40 frames at any frame rate, between 0.875 and
    // 1.125 of full size.
    angle_ += std::numbers::pi_v<float> / 20;
    const float s = std::sin(angle_) * 0.125f + 1;
    if (auto* rt = notiObj->GetComponent<qm::RectTransform>()) rt->animScale = s;
    else notiObj->node().SetLocalScale({s, s, 1});
}

void ModeButton::OnSelected()
{
    // Runs before the hearts are read, so the test below sees any change it makes.
    if (GameController::Instance) GameController::Instance->CheckHeart();
    if (PrefInfo::GetHeart() <= 0) {
        if (HeartPanel::Instance) HeartPanel::Instance->SetUp();
        return;
    }
    if (LevelChallengePanel::Instance) LevelChallengePanel::Instance->SetUp(mode);
}

void ModeButton::Describe(qm::FieldTable<ModeButton>& f)
{
    f.Field("mode", &ModeButton::mode).Field("text", &ModeButton::text).Field("img", &ModeButton::img);
    f.Field("iconSprites", &ModeButton::iconSprites).Field("disableSprites", &ModeButton::disableSprites);
    f.Field("notiObj", &ModeButton::notiObj).Field("notiImg", &ModeButton::notiImg);
    f.Field("noticeSprite", &ModeButton::noticeSprite).Field("markDoneSprite", &ModeButton::markDoneSprite);
    f.Method("OnSelected", &ModeButton::OnSelected).Method("Refresh", &ModeButton::Refresh);
}

QM_COMPONENT(ModeButton)
