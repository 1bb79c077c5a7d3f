/*
 * Runs the lose panel from the moment it opens until the player leaves it. SetUp fills either the
 * main-mode or the challenge layout, takes a heart if the hero died, sets the buttons to match the
 * hearts left and prepares the countdown. Update and OnFocus then keep that countdown going
 * through HeartClock, sharing timer and span with SetUp. The heart count itself lives in PrefInfo,
 * so the button handlers read it from there again before they act. The advert handlers do their
 * work later, in a callback.
 */
#include "game/ui/ResultPanelFail.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Application.h"
#include "engine/scene/Time.h"
#include "game/actors/Character.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "engine/store/PrefStore.h"
#include "game/core/PrefInfo.h"
#include "game/localization/LocID.h"
#include "game/localization/Localization.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/GameUI.h"
#include "game/ui/HeartClock.h"
#include "game/ui/HudArt.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/UIText.h"

ResultPanelFail* ResultPanelFail::Instance = nullptr;

namespace {
using HudArt::SelectedMap;
using HudArt::SetActive;
using HudArt::Child;
// Dot colours of the progress marks: YELLOW for levels already passed in the group of five, DARK
// for the current one and those after it.
const qm::Rgba YELLOW{1.0f, 0.8f, 0.16f, 1};
const qm::Rgba DARK{0.12f, 0.1f, 0.1f, 1};

// May return null, so each caller tests the result before using it.
GameController* Gc() { return GameController::Instance; }

} // namespace

void ResultPanelFail::PostInit()
{
    Instance = this;
    // The listener id is kept because OnDestroy needs it to unregister. The callback tests its
    // Ref, as a focus change can arrive when the panel is gone.
    focusListener_ = qm::Application::OnFocus([self = qm::Ref<ResultPanelFail>(this)](bool focus) {
        if (self) self->OnFocus(focus);
    });
}

void ResultPanelFail::OnDestroy()
{
    qm::Application::RemoveListener(focusListener_);
    // Cleared only while it still points here, so that a newer panel that has taken the slot stays
    // published.
    if (Instance == this) Instance = nullptr;
}

void ResultPanelFail::SetUp(int level)
{
    // Everything on the panel is set anew on each opening, since the object is reused and still
    // carries the state of the last loss.
    level_ = level;
    canClick = true;
    GameController* gc = Gc();
    if (gc) gc->canDrawPin = false;
    // Read before CheckHeart runs: the heart taken further down is subtracted from this value, not
    // from one read afterwards.
    const int before = PrefInfo::GetHeart();
    if (gc) gc->CheckHeart();
    SetActive(skipBtn, false);
    SetActive(playNormalBtn, false);
    // Without a controller the panel falls back to the main mode.
    const GameMode mode = gc ? gc->currentMode : GameMode::Block;
    const bool main = mode == GameMode::Block;
    SetActive(normalObj, main);
    SetActive(challengeObj, !main);
    if (!main) {
        // The challenge layout also shows how far the main mode is unlocked, next to the button
        // that leads back to it.
        if (levelText2) levelText2->text = UIText::LevelLine(levelText2.Get(), PrefInfo::GetTotalUnlockedLevel(GameMode::Block), false);
        if (levelText) {
            // The mode's name: "/Common/Mode1" to "/Common/Mode4".
            const std::string_view modeKey = Loc::ID::Common::Modes[static_cast<std::size_t>(mode)];
            levelText->text = UIText::Localized(levelText.Get(), modeKey) + " " + UIText::Padded(level);
        }
        SetActive(playNormalBtn, true);
        if (challengeLevelText) challengeLevelText->text = UIText::LevelLine(challengeLevelText.Get(), level, false);
        // A mode without an entry makes at() throw. The error is logged and the panel still opens,
        // only without a new mode name.
        try {
            UIText::UseDefaultFont(modeLevelText.Get());
            if (modeLevelText) modeLevelText->text = Controller::MODE_NAMES.at(static_cast<std::size_t>(mode));
        } catch (const std::exception& e) {
            qm::Log::Error("lose panel: ", e.what());
        }
    } else {
        if (levelText) levelText->text = UIText::LevelLine(levelText.Get(), level, true);
        // Position inside the group of five, from 0 to 4. Level 8 gives 7 % 5 = 2, so marks 0 and
        // 1 count as passed and mark 2 is the current one.
        const int cur = (level - 1) % 5;
        const std::vector<qm::Sprite>* icons = GameUI::Instance ? &GameUI::Instance->iconSprites : nullptr;
        int below = 0;
        try {
            for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
                qm::Node* mark = marks[static_cast<std::size_t>(i)].Get();
                // Leaves the loop for the catch below, so the marks after the missing one stay as
                // they were and the bar uses the count reached so far.
                if (!mark) throw std::runtime_error("level mark " + std::to_string(i) + " is missing");
                const int k = i % 5;
                // Children of a mark are found by position: 0 is the dot, 1 the icon, 2 the tick.
                // Reordering them in the scene breaks this loop.
                if (auto* dot = Child(mark, 0)) {
                    if (auto* img = dot->GetComponent<qm::UIImage>()) img->color = k < cur ? YELLOW : DARK;
                }
                if (auto* icon = Child(mark, 1)) {
                    const int which = HudArt::MarkIcon(i, cur, SelectedMap());
                    auto* img = icon->GetComponent<qm::UIImage>();
                    if (img && icons && which < static_cast<int>(icons->size())) img->sprite = (*icons)[static_cast<std::size_t>(which)];
                }
                if (auto* tick = Child(mark, 2)) tick->SetActive(k < cur);
                if (k < cur) ++below;
            }
        } catch (const std::exception& e) {
            qm::Log::Error("lose panel: ", e.what());
        }
        // Five marks have four gaps, each a quarter of the bar. Two passed levels give (2 - 1) *
        // 0.25 = 0.25; with none passed the result is -0.25 and is clamped to 0.
        if (progressBar) progressBar->fillAmount = std::clamp((static_cast<float>(below) - 1) * 0.25f, 0.0f, 1.0f);
        SetActive(skipBtn, true);
    }
    Active();

    // The heart a death takes and the time its refill counts from are one write of the record.
    qm::Prefs::Transaction record;
    // Counts from at least one heart, so a death never takes the number below zero: 3 becomes 2, 1
    // becomes 0, and 0 also ends at 0.
    int left = std::max(before, 1);
    bool taken = false;
    LevelMap* map = SelectedMap();
    // Only a dead hero costs a heart; a level lost in another way leaves the count alone.
    if (map && map->hero && map->hero->isDead) {
        left -= 1;
        taken = true;
        PrefInfo::SetHeart(left);
        AnalyticsManager::LogEvent("LOSEHEART" + UIText::Padded(level));
    }
    if (adBtn) adBtn->SetInteractable(true);
    // These four lines have the last word on the buttons and override what was set above. With no
    // heart left only the heart advert is offered; otherwise retry is shown, together with skip in
    // the main mode or the way back to it in a challenge mode.
    SetActive(liveBtn, left <= 0);
    SetActive(skipBtn, main && left > 0);
    SetActive(retryBtn, left > 0);
    SetActive(playNormalBtn, !main && left > 0);
    if (left <= 0) AnalyticsManager::LogEvent("OUTOFHEART_" + UIText::Padded(level));
    UpdateHeart(PrefInfo::GetHeart());

    // Full hearts have nothing to count down, so the text is emptied and the timer gets a huge
    // value. The early returns still end the transaction, as it is closed when it goes out of
    // scope.
    if (left >= 3) {
        timer = 1e8f;
        if (liveText) liveText->text.clear();
        return;
    }
    if (left == 2 && !taken) {
        if (liveText) liveText->text.clear();
        timer = 1e6f;
        return;
    }
    // Two hearts at this point mean that the third was lost just now, so the refill starts
    // counting here. At one or zero the stored time is kept, so a further loss does not restart a
    // wait already under way. It must be stored before the span is asked for.
    if (left == 2) PrefInfo::SetLastDieTime(qm::WallClock::Now());
    span = HeartClock::SpanToNextHeart();
    qm::Log::Info("SPAN: ", span.count(), " ", PrefInfo::FormatDateTime(PrefInfo::GetLastDieTime()), " ",
                   PrefInfo::FormatDateTime(qm::WallClock::Now()));
    timer = 0;
}

void ResultPanelFail::Update()
{
    // Zero means there is nothing to change on the panel. Any other value is the heart count to
    // show, and it makes retry possible again for a player who had run out.
    const int hearts = HeartClock::Tick(timer, span, liveText.Get(), qm::Time::DeltaTime());
    if (hearts == 0) return;
    SetActive(liveBtn, false);
    SetActive(skipBtn, true);
    SetActive(retryBtn, true);
    UpdateHeart(hearts);
}

void ResultPanelFail::OnFocus(bool focus)
{
    // Frame deltas don't cover time spent in the background, so the countdown is refreshed on
    // return, but only while the panel is visible.
    if (focus && object().activeInHierarchy()) HeartClock::Refresh(timer, span);
}

void ResultPanelFail::UpdateHeart(int current)
{
    for (int i = 0; i < static_cast<int>(heartImgs.size()); ++i) {
        qm::UIImage* h = heartImgs[static_cast<std::size_t>(i)].Get();
        if (!h) continue;
        // Only a heart that is hidden and should now be visible pops in, with a value that grows
        // by 0.15 per index: 0.4, 0.55, 0.7. The others are set at once, so a heart already shown
        // doesn't animate again.
        if (i < current && h->color.a <= 0) {
            StartRoutine(HudArt::HeartPopIn(h, 1, 0.4f + 0.15f * static_cast<float>(i)));
        } else {
            HudArt::SetScale(h, 1);
            h->color = heartColor;
            h->color.a = i < current ? 1.0f : 0.0f;
        }
    }
}

void ResultPanelFail::Retry()
{
    // Blocks a second press while the first is being handled. It is released again only on the
    // path where the panel stays open.
    if (!canClick) return;
    canClick = false;
    if (PrefInfo::GetHeart() > 0) {
        Close();
        if (Gc()) Gc()->Retry();
        return;
    }
    // No heart left: the panel stays, its buttons change to the heart advert and a message tells
    // the player why.
    canClick = true;
    SetActive(liveBtn, true);
    SetActive(skipBtn, false);
    SetActive(retryBtn, false);
    SetActive(playNormalBtn, false);
    if (MessagePanel::Instance) {
        MessagePanel::Instance->SetUp(Localization::GetEntry(nullptr, Loc::ID::Message::NoMoreHeartText, "NO MORE HEART").Content,
                                      Localization::GetEntry(nullptr, Loc::ID::Message::TitleText, "MESSAGE").Content, false);
    }
}

void ResultPanelFail::RetryNoHeart()
{
    // Restarts without looking at the hearts, as WatchAd has just granted one.
    Close();
    if (Gc()) Gc()->Retry();
}

void ResultPanelFail::WatchAd()
{
    if (!MasterControl::Instance) return;
    MasterControl::Instance->ShowRewardedAd([self = qm::Ref<ResultPanelFail>(this)](bool watched) {
        // Nothing is granted unless the advert was watched to its reward, and nothing is done if
        // the panel has gone meanwhile.
        if (!watched || !self) return;
        // Stops a second advert during the 0.6 seconds before the restart, which leave time to see
        // the heart appear. SetUp enables the button again.
        if (self->adBtn) self->adBtn->SetInteractable(false);
        PrefInfo::SetHeart(1);
        self->UpdateHeart(PrefInfo::GetHeart());
        self->Invoke("RetryNoHeart", 0.6f);
        AnalyticsManager::LogEvent("REWARDAD_MORELIVE");
    });
}

void ResultPanelFail::FreeGift()
{
    if (!MasterControl::Instance) return;
    MasterControl::Instance->ShowRewardedAd([self = qm::Ref<ResultPanelFail>(this)](bool watched) {
        if (!watched || !self) return;
        self->Close();
        GameController* gc = Gc();
        if (!gc) return;
        gc->QuickSkip();
        const std::string lvl = AnalyticsManager::GetLevel(gc->currentLevel);
        AnalyticsManager::LogEvent("REWARDAD_SKIP_" + lvl);
        AnalyticsManager::LogEvent("REWARDAD_SKIP_ENDGAME_" + lvl);
    });
}

void ResultPanelFail::PlayNormalMode()
{
    Close();
    GameController* gc = Gc();
    if (!gc) return;
    const int total = gc->levelManager ? gc->levelManager->GetTotalLevel(0) : ModeLevelCount(GameMode::Block);
    // The unlocked number is capped at the last level that exists: 101 unlocked of 100 starts
    // level 100.
    gc->SetUp(std::min(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), total), GameMode::Block, false, false);
}

void ResultPanelFail::Home()
{
    Close();
    if (Gc()) Gc()->Close();
}

void ResultPanelFail::OnBack()
{
    // Back acts as retry while hearts remain and does nothing without them, so the out-of-hearts
    // choice can't be dismissed this way.
    if (PrefInfo::GetHeart() > 0) Retry();
}

void ResultPanelFail::Describe(qm::FieldTable<ResultPanelFail>& f)
{
    f.Base<Panel>()
        .Field("levelText", &ResultPanelFail::levelText)
        .Field("levelText2", &ResultPanelFail::levelText2)
        .Field("challengeLevelText", &ResultPanelFail::challengeLevelText)
        .Field("modeLevelText", &ResultPanelFail::modeLevelText)
        .Field("liveText", &ResultPanelFail::liveText)
        .Field("adBtn", &ResultPanelFail::adBtn)
        .Field("liveBtn", &ResultPanelFail::liveBtn)
        .Field("skipBtn", &ResultPanelFail::skipBtn)
        .Field("retryBtn", &ResultPanelFail::retryBtn)
        .Field("playNormalBtn", &ResultPanelFail::playNormalBtn)
        .Field("normalObj", &ResultPanelFail::normalObj)
        .Field("challengeObj", &ResultPanelFail::challengeObj)
        .Field("heartImgs", &ResultPanelFail::heartImgs)
        .Field("marks", &ResultPanelFail::marks)
        .Field("progressBar", &ResultPanelFail::progressBar)
        .Field("heartColor", &ResultPanelFail::heartColor);
    // WatchAd names RetryNoHeart in a string for Invoke, so renaming it means changing both
    // places.
    f.Method("Retry", &ResultPanelFail::Retry)
        .Method("RetryNoHeart", &ResultPanelFail::RetryNoHeart)
        .Method("WatchAd", &ResultPanelFail::WatchAd)
        .Method("FreeGift", &ResultPanelFail::FreeGift)
        .Method("PlayNormalMode", &ResultPanelFail::PlayNormalMode)
        .Method("Home", &ResultPanelFail::Home);
}

QM_COMPONENT(ResultPanelFail)
