/*
 * Shows the outcome of a won level, pays its coins and leads on to whatever is played next. SetUp
 * does the work in one pass: it fills the texts, activates the panel, pays, picks the buttons for
 * the current mode and starts the animations as routines that run on over the following frames.
 * The button handlers then close the panel and hand over to the GameController. Two pieces of
 * state last for one showing: canClick lets one of Next, Retry or the back key through, and
 * multiBtn's interactable flag limits the coin doubling. SetUp resets both.
 */
#include "game/ui/ResultPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/core/PrefInfo.h"
#include "game/hazards/EffectManager.h"
#include "game/localization/LocID.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/MasterControl.h"
#include "game/services/SocialManager.h"
#include "game/ui/BackButtonController.h"
#include "game/ui/CoinManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/HudArt.h"
#include "game/ui/RewardEffect.h"
#include "game/ui/UIText.h"

ResultPanel* ResultPanel::Instance = nullptr;

namespace {
using HudArt::SelectedMap;
using HudArt::SetActive;
const qm::Rgba YELLOW{1.0f, 0.8f, 0.16f, 1};

GameController* Gc() { return GameController::Instance; }

// A mark's children are found by position: 0 is the ring, 1 the dot, 2 the icon. Reordering them
// in the scene breaks Progress. Null stands for a missing mark, child or image, so callers test
// the result.
qm::UIImage* ChildImage(qm::Node* mark, int i)
{
    qm::Node* c = mark ? mark->GetChild(i) : nullptr;
    return c ? c->object().GetComponent<qm::UIImage>() : nullptr;
}

// Without a level manager the count falls back to ModeLevelCount.
int TotalLevels(GameMode mode)
{
    GameController* gc = Gc();
    return gc && gc->levelManager ? gc->levelManager->GetTotalLevel(static_cast<int>(mode)) : ModeLevelCount(mode);
}

// "IQ: " and the value cut to two decimals, written as a float prints in short form (no trailing zeros).
std::string IQLine(float value)
{
    // 87.456 is cut to 87.45, not rounded up to 87.46. Seven significant digits hide the float's
    // inexact tail, and %g drops trailing zeros, so 87.5 stays "87.5" and 90 prints as "90".
    const float cut = std::floor(value * 100) / 100;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(cut));
    return std::string("IQ: ") + buf;
}
} // namespace

void ResultPanel::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void ResultPanel::SetUp(int level, long coins)
{
    scene().clock().timeScale = 1;
    if (Gc()) Gc()->canDrawPin = false;
    // Kept after paying because OnMultiplyCoin pays the same amount a second time.
    earnedCoin = coins;
    if (levelText) levelText->text = UIText::LevelLine(levelText.Get(), level, true);
    if (earnedCoinText) earnedCoinText->text = "+" + std::to_string(earnedCoin);
    canClick = true;
    // Active() rather than Show() leaves out the pop-up sound; the coin clip below plays instead.
    // It has to precede Burst, which measures where the label stands on the shown panel.
    Active();
    Burst();
    // The coins are paid here, not when the player leaves, so no way of closing the panel loses
    // them. Without a CoinManager the amount goes straight to the stored total.
    if (CoinManager::Instance) CoinManager::Instance->AddCoin(static_cast<int>(earnedCoin));
    else PrefInfo::AddCoin(static_cast<int>(earnedCoin));
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SoundManager::Instance->soundLibrary.GetCoinClip(), 0.85f, 0);

    // The panel object is reused, so the buttons of the previous showing are hidden before the
    // branches below turn on the ones this win needs.
    SetActive(nextBig, false);
    SetActive(nextSmall, false);
    SetActive(challengeBig, false);
    SetActive(playNormalModeSmall, false);
    SetActive(playNormalModeBig, false);
    SetActive(adBig, false);
    // With no controller the win counts as a main-mode one.
    const GameMode mode = Gc() ? Gc()->currentMode : GameMode::Block;
    const bool main = mode == GameMode::Block;
    SetActive(progressNormalObj, main);
    SetActive(challengeObj, !main);
    if (!main) {
        UIText::UseDefaultFont(modeLevelText.Get());
        UIText::UseDefaultFont(normalLevelTextSmall.Get());
        const int unlocked = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
        if (normalLevelTextSmall) normalLevelTextSmall->text = UIText::LevelLine(normalLevelTextSmall.Get(), unlocked, false);
        if (normalLevelTextBig) normalLevelTextBig->text = UIText::LevelLine(normalLevelTextBig.Get(), unlocked, false);
        if (challengeLevelText) challengeLevelText->text = UIText::LevelLine(challengeLevelText.Get(), level, false);
        if (modeLevelText) modeLevelText->text = Controller::MODE_NAMES[static_cast<std::size_t>(mode)];
        // A challenge mode whose max level is below 6 gets the two big buttons and no ad; from 6
        // on, the small pair makes room for the ad button.
        if (Controller::GetMaxLevel(mode) < 6) {
            SetActive(nextBig, true);
            SetActive(playNormalModeBig, true);
        } else {
            SetActive(nextSmall, true);
            SetActive(playNormalModeSmall, true);
            SetActive(adBig, true);
        }
    } else {
        SetActive(nextBig, true);
        bool isFirst = false;
        // `c` counts challenge modes from 0 and is -1 when this level opens nothing. Block takes
        // mode 0, so the mode is c + 1 while modeSprites is indexed by c itself: c = 0 means mode
        // 1 with modeSprites[0].
        const int c = Controller::IsAtUnlockLevel(Gc() ? Gc()->currentLevel : level, isFirst);
        if (c == -1) {
            SetActive(adBig, true);
        } else {
            const auto m = static_cast<GameMode>(c + 1);
            // Offers the challenge only while it has something left to play. With a max level of
            // 10 but 8 levels in total the limit is 8: an unlocked count of 4 gives 3 < 8 and
            // shows the button, a count of 9 gives 8 < 8 and shows the ad instead.
            if (PrefInfo::GetTotalUnlockedLevel(m) - 1 < std::min(Controller::GetMaxLevel(m), TotalLevels(m))) {
                SetActive(adBig, false);
                SetActive(challengeBig, true);
                if (newChallengeLevelText) {
                    const std::string unlocked = UIText::Localized(newChallengeLevelText.Get(), Loc::ID::Result::NewLevelsAreUnlockedText);
                    newChallengeLevelText->text = Controller::MODE_NAMES[static_cast<std::size_t>(c + 1)] + "- " + unlocked;
                }
                if (modeIconImg && c < static_cast<int>(modeSprites.size())) modeIconImg->sprite = modeSprites[static_cast<std::size_t>(c)];
            } else {
                SetActive(adBig, true);
                SetActive(challengeBig, false);
            }
        }
        StartRoutine(Progress(level));
    }
    // Arms the doubling again for this win; OnMultiplyCoin switches it off once it has paid.
    if (multiBtn) multiBtn->SetInteractable(true);
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::firework, 0.5f, 0);
    if (EffectManager::Instance) EffectManager::Instance->PlayFireWork();
    StartRoutine(CountIQ());
    if (MasterControl::Instance) MasterControl::Instance->ShowInterstitialAd(nullptr);
}

void ResultPanel::Burst()
{
    if (!RewardEffect::Instance || !earnedCoinText) return;
    // The panel has just been shown: lay it out so the burst starts where the label now stands.
    if (auto* canvas = GetComponentInParent<qm::Canvas>()) canvas->Layout();
    RewardEffect::Instance->SetUp(15, &earnedCoinText->node(), true, 0, 0, 0);
}

// Counts the IQ up from 0, then pulses the label. Each frame closes a tenth of the remaining gap:
// for 100 the label reads 10, 19, 27.1 and so on, and the loop ends after 44 frames with the gap
// under 1. Steps are per frame, not per second, so the speed follows the frame rate.
qm::Routine ResultPanel::CountIQ()
{
    float a = 0;
    const float iq = PrefInfo::GetIQ();
    while (a < iq - 1) {
        a = iq + (a - iq) * 0.9f;
        if (iqText) iqText->text = IQLine(a);
        co_await qm::NextFrame();
    }
    // The loop stops short of the goal, and for a value of 1 or less never runs, so the exact
    // number is written here.
    if (iqText) iqText->text = IQLine(iq);
    auto* rt = iqText ? iqText->GetComponent<qm::RectTransform>() : nullptr;
    constexpr float PI = std::numbers::pi_v<float>;
    // One full sine wave in about 40 frames: the scale rises to about 1.14, dips to about 0.86 and
    // returns to 1.
    for (float p = 0; p < 2 * PI && rt; p += PI / 20) {
        rt->animScale = std::sin(p) / 7 + 1;
        co_await qm::NextFrame();
    }
    if (rt) rt->animScale = 1;
}

// Animates the row of marks for a group of five levels: first everything already done is drawn at
// once, then the bar, the current ring and the current icon follow in turn. Levels count from 1,
// so level 8 gives cur = 2: marks 0 and 1 are done and mark 2 is the one being filled.
qm::Routine ResultPanel::Progress(int level)
{
    const int cur = (level - 1) % 5;
    const std::vector<qm::Sprite>* icons = GameUI::Instance ? &GameUI::Instance->iconSprites : nullptr;
    int e = 0;
    for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
        qm::Node* mark = marks[static_cast<std::size_t>(i)].Get();
        if (!mark) continue;
        const int k = i % 5;
        if (auto* dot = ChildImage(mark, 1)) dot->color = k < cur ? YELLOW : qm::Rgba::White();
        if (auto* icon = ChildImage(mark, 2)) {
            const int which = HudArt::MarkIcon(i, cur, SelectedMap());
            if (icons && which < static_cast<int>(icons->size())) icon->sprite = (*icons)[static_cast<std::size_t>(which)];
            icon->object().SetActive(k < cur);
            HudArt::SetScale(icon, 1);
        }
        if (auto* ring = ChildImage(mark, 0)) {
            ring->color = YELLOW;
            ring->fillAmount = k < cur ? 1.0f : 0.0f;
        }
        if (auto* rt = mark->object().GetComponent<qm::RectTransform>()) rt->animScale = k == cur ? 1.35f : 1.0f;
        if (k < cur) ++e;
    }
    // Five marks leave four gaps, a quarter of the bar each. Level 8 has e = 2, so the bar starts
    // at 0.25 and grows to 0.5. For the first level of a group the start is clamped from -0.25 to
    // 0 and equals the target, so nothing moves.
    const float target = static_cast<float>(e) * 0.25f;
    if (progressBar) {
        progressBar->fillAmount = std::clamp((static_cast<float>(e) - 1) * 0.25f, 0.0f, 1.0f);
        while (progressBar && progressBar->fillAmount < target) {
            co_await qm::NextFrame();
            if (progressBar) progressBar->fillAmount = std::min(target, progressBar->fillAmount + qm::Time::DeltaTime());
        }
    }
    if (cur >= static_cast<int>(marks.size()) || !marks[static_cast<std::size_t>(cur)]) co_return;
    // Held as Refs because the waits below span many frames in which the scene may go away; each
    // loop tests them again after resuming.
    qm::Ref<qm::Node> mark = marks[static_cast<std::size_t>(cur)];
    qm::Ref<qm::UIImage> icon = ChildImage(mark.Get(), 2);
    qm::Ref<qm::UIImage> ring = ChildImage(mark.Get(), 0);
    if (icon) {
        icon->object().SetActive(true);
        HudArt::SetScale(icon.Get(), 0);
    }
    if (ring) {
        ring->color = YELLOW;
        ring->fillAmount = 0;
        // Fills by the elapsed time, so a whole ring takes one second.
        while (ring && ring->fillAmount < 1) {
            co_await qm::NextFrame();
            if (ring) ring->fillAmount = std::min(1.0f, ring->fillAmount + qm::Time::DeltaTime());
        }
    }
    // The icon pops in: from 0 it closes 30% of the gap to 1.2 each frame (0.36, 0.612, ...), then
    // settles back towards 1. Such steps approach their goal without landing on it, hence the
    // thresholds 1.19 and 1.01 and the final exact 1.
    while (icon && HudArt::GetScale(icon.Get()) < 1.19f) {
        HudArt::SetScale(icon.Get(), 1.2f + (HudArt::GetScale(icon.Get()) - 1.2f) * 0.7f);
        co_await qm::NextFrame();
    }
    while (icon && HudArt::GetScale(icon.Get()) > 1.01f) {
        HudArt::SetScale(icon.Get(), 1 + (HudArt::GetScale(icon.Get()) - 1) * 0.8f);
        co_await qm::NextFrame();
    }
    if (icon) HudArt::SetScale(icon.Get(), 1);
    if (cur == 4) co_await CelebrateGroup();
}

qm::Routine ResultPanel::CelebrateGroup()
{
    // The fifth level of a group: the marks bow one after another and a ring of stars bursts out of
    // the last one.
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::purchase, 1.0f, 0);
    std::vector<qm::Ref<qm::RectTransform>> stars;
    if (groupBurst) {
        groupBurst->SetActive(true);
        for (qm::Node* c : groupBurst->node().Children())
            if (auto* rt = c->object().GetComponent<qm::RectTransform>()) stars.emplace_back(rt);
    }
    constexpr float PI = std::numbers::pi_v<float>;
    // `u` runs from 0 to 1 over the whole effect, whatever the frame rate.
    for (float t = 0; t <= GROUP_BURST_SECONDS; t += qm::Time::DeltaTime()) {
        const float u = t / GROUP_BURST_SECONDS;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            auto* rt = marks[i] ? marks[i]->object().GetComponent<qm::RectTransform>() : nullptr;
            // Staggers the marks: mark i starts at u = 0.1 * i and takes 0.4 of the run, so mark 0
            // moves from 0 to 0.4 and mark 4 from 0.4 to 0.8. Each swells to 1.25 halfway and
            // returns to 1.
            const float local = std::clamp(u * 2.5f - static_cast<float>(i) * 0.25f, 0.0f, 1.0f);
            if (rt) rt->animScale = 1 + 0.25f * std::sin(local * PI);
        }
        const float out = 1 - (1 - u) * (1 - u); // fast out, slowing down
        for (std::size_t i = 0; i < stars.size(); ++i) {
            if (!stars[i]) continue;
            // Spreads the stars evenly round a circle whose radius grows from 30 to 170; at u =
            // 0.5 `out` is 0.75 and the radius 135. With eight stars they stand 45 degrees apart.
            // Neighbours spin in opposite directions, one full turn each, while they fade.
            const float a = 2 * PI * static_cast<float>(i) / static_cast<float>(stars.size());
            stars[i]->anchoredPosition = {std::cos(a) * (30 + 140 * out), std::sin(a) * (30 + 140 * out)};
            stars[i]->animScale = 0.5f + 0.7f * std::sin(std::min(u * 1.6f, 1.0f) * PI * 0.5f) * (1 - 0.4f * u);
            stars[i]->animAlpha = 1 - u * u;
            stars[i]->node().SetLocalRotation(360 * u * (i % 2 ? 1.0f : -1.0f));
        }
        co_await qm::NextFrame();
    }
    // The last frame seldom falls exactly on u = 1, so the scales are put back by hand. This also
    // shrinks the current mark, which Progress had enlarged to 1.35.
    for (const qm::Ref<qm::Node>& m : marks)
        if (auto* rt = m ? m->object().GetComponent<qm::RectTransform>() : nullptr) rt->animScale = 1;
    if (groupBurst) groupBurst->SetActive(false);
}

void ResultPanel::Next()
{
    if (!canClick) return;
    // Cleared before closing: the panel stays on screen while its closing clip plays, and a second
    // press then must not start another level.
    canClick = false;
    Close();
    if (Gc()) Gc()->NextLevel();
}

void ResultPanel::Retry()
{
    if (!canClick) return;
    canClick = false;
    Close();
    if (Gc()) Gc()->Retry();
}

void ResultPanel::ToHome()
{
    Close();
    if (Gc()) Gc()->Close();
}

void ResultPanel::OnBack()
{
    // Takes the same guard as Next and Retry, so the back key does nothing once one of them was
    // chosen.
    if (!canClick) return;
    canClick = false;
    ToHome();
}

void ResultPanel::Close()
{
    // Releases a back key that is still held off, so the screen that follows can use it at once.
    if (BackButtonController::Instance && !BackButtonController::Instance->canBack) BackButtonController::Instance->canBack = true;
    Hide();
}

void ResultPanel::MultiplyCoin()
{
    if (!MasterControl::Instance) return;
    // The answer comes later, when the panel may be gone, so the callback holds a Ref and tests
    // it. An ad that was not watched to its reward pays nothing.
    MasterControl::Instance->ShowRewardedAd([self = qm::Ref<ResultPanel>(this)](bool watched) {
        if (!watched || !self) return;
        self->OnMultiplyCoin();
        AnalyticsManager::LogEvent("REWARDAD_DOUBLECOIN");
    });
}

void ResultPanel::OnMultiplyCoin()
{
    // One doubling per showing: a second reward for the same win pays nothing.
    if (multiBtn && !multiBtn->interactable) return;
    // SetUp has already paid once, so only the label doubles: for 50 coins it reads "+100" while
    // 50 more are added.
    if (earnedCoinText) earnedCoinText->text = "+" + std::to_string(earnedCoin * 2);
    Burst();
    if (CoinManager::Instance) CoinManager::Instance->AddCoin(static_cast<int>(earnedCoin));
    else PrefInfo::AddCoin(static_cast<int>(earnedCoin));
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SoundManager::Instance->soundLibrary.GetCoinClip(), 0.85f, 0);
    if (multiBtn) multiBtn->SetInteractable(false);
}

void ResultPanel::PlayNormalMode()
{
    Close();
    // Capped because the unlocked count can pass the last level: 101 unlocked of 100 starts level
    // 100.
    const int level = std::min(TotalLevels(GameMode::Block), PrefInfo::GetTotalUnlockedLevel(GameMode::Block));
    if (Gc()) Gc()->SetUp(level, GameMode::Block, false, false);
    AnalyticsManager::LogEvent(std::string("ENDGAMEWIN_") + ModeName(GameMode::Block) + "_PLAYNORMALMODE");
}

void ResultPanel::PlayChallengeMode()
{
    Close();
    bool isFirst = false;
    // Repeats the lookup SetUp made for the current level, so the mode started is the one the
    // button announced. It has to run before the controller's SetUp moves on to another level.
    const int c = Controller::IsAtUnlockLevel(Gc() ? Gc()->currentLevel : 0, isFirst);
    if (c == -1) return;
    const auto m = static_cast<GameMode>(c + 1);
    if (Gc()) Gc()->SetUp(PrefInfo::GetTotalUnlockedLevel(m), m, false, false);
    AnalyticsManager::LogEvent(std::string("ENDGAMEWIN_") + ModeName(m) + "_PLAYCHALLENGEMODE");
}

void ResultPanel::Share()
{
    qm::Log::Info("SHARE");
    if (SocialManager::Instance) SocialManager::Instance->ShareLink();
}

void ResultPanel::SkipEndGame()
{
    // Pays the controller's own currentEarnedCoin, not this panel's earnedCoin, and leaves the
    // panel's state alone.
    if (!Gc()) return;
    if (CoinManager::Instance) CoinManager::Instance->AddCoin(Gc()->currentEarnedCoin);
    else PrefInfo::AddCoin(Gc()->currentEarnedCoin);
}

void ResultPanel::Describe(qm::FieldTable<ResultPanel>& f)
{
    // Base<Panel>() brings in Deactive, which the closing clip calls by name; without it
    // Panel::Init drops the animator and the panel closes with no animation.
    f.Base<Panel>()
        .Field("levelText", &ResultPanel::levelText)
        .Field("earnedCoinText", &ResultPanel::earnedCoinText)
        .Field("newChallengeLevelText", &ResultPanel::newChallengeLevelText)
        .Field("normalLevelTextSmall", &ResultPanel::normalLevelTextSmall)
        .Field("normalLevelTextBig", &ResultPanel::normalLevelTextBig)
        .Field("challengeLevelText", &ResultPanel::challengeLevelText)
        .Field("modeLevelText", &ResultPanel::modeLevelText)
        .Field("iqText", &ResultPanel::iqText)
        .Field("multiBtn", &ResultPanel::multiBtn)
        .Field("marks", &ResultPanel::marks)
        .Field("progressBar", &ResultPanel::progressBar)
        .Field("groupBurst", &ResultPanel::groupBurst)
        .Field("modeIconImg", &ResultPanel::modeIconImg)
        .Field("modeSprites", &ResultPanel::modeSprites)
        .Field("nextBig", &ResultPanel::nextBig)
        .Field("nextSmall", &ResultPanel::nextSmall)
        .Field("playNormalModeBig", &ResultPanel::playNormalModeBig)
        .Field("playNormalModeSmall", &ResultPanel::playNormalModeSmall)
        .Field("challengeBig", &ResultPanel::challengeBig)
        .Field("adBig", &ResultPanel::adBig)
        .Field("progressNormalObj", &ResultPanel::progressNormalObj)
        .Field("challengeObj", &ResultPanel::challengeObj);
    // Buttons reach these handlers by the quoted names, so renaming one here means rebinding it in
    // the scene.
    f.Method("Next", &ResultPanel::Next)
        .Method("Retry", &ResultPanel::Retry)
        .Method("ToHome", &ResultPanel::ToHome)
        .Method("MultiplyCoin", &ResultPanel::MultiplyCoin)
        .Method("PlayNormalMode", &ResultPanel::PlayNormalMode)
        .Method("PlayChallengeMode", &ResultPanel::PlayChallengeMode)
        .Method("Share", &ResultPanel::Share)
        .Method("SkipEndGame", &ResultPanel::SkipEndGame);
}

QM_COMPONENT(ResultPanel)
