/*
 * Shows the stored heart count as a row of icons and runs the countdown to the next heart. SetUp
 * reads the count from PrefInfo and the remaining time from HeartClock; Update and OnFocus then
 * pass the same timer and span back to HeartClock, so those two fields carry the countdown between
 * calls. The rewarded advert is a second way to gain a heart: its callback stores the new count,
 * redraws the icons and starts the routine that closes the panel.
 */
#include "game/ui/HeartPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Application.h"
#include "engine/scene/Time.h"
#include "game/core/GameController.h"
#include "game/core/PrefInfo.h"
#include "game/localization/LocID.h"
#include "game/localization/Localization.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/HeartClock.h"
#include "game/ui/MessagePanel.h"

HeartPanel* HeartPanel::Instance = nullptr;

void HeartPanel::PostInit()
{
    Instance = this;
    // The callback tests a Ref instead of using this directly, so a focus change that arrives
    // after the panel is gone does nothing.
    focusListener_ = qm::Application::OnFocus([self = qm::Ref<HeartPanel>(this)](bool focus) {
        if (self) self->OnFocus(focus);
    });
}

void HeartPanel::OnDestroy()
{
    qm::Application::RemoveListener(focusListener_);
    if (Instance == this) Instance = nullptr;
}

void HeartPanel::SetUp()
{
    UpdateHeart();
    span = HeartClock::SpanToNextHeart();
    timer = 0;
    Show();
}

void HeartPanel::UpdateHeart()
{
    const int n = PrefInfo::GetHeart();
    // Icon i is lit while i < n: with 3 hearts, icons 0 to 2 show and the rest hide. A count of
    // zero or less hides them all.
    for (int i = 0; i < static_cast<int>(hearts.size()); ++i) {
        if (hearts[static_cast<std::size_t>(i)]) hearts[static_cast<std::size_t>(i)]->SetActive(i < n);
    }
}

void HeartPanel::GetHeart()
{
    if (!MasterControl::Instance) return;
    MasterControl::Instance->ShowRewardedAd([self = qm::Ref<HeartPanel>(this)](bool watched) {
        if (!watched || !self) return;
        // A negative stored count is raised to 0 before the reward is added, and the sum is
        // capped: -1 becomes 1, and a full count stays at MAX_HEARTS.
        PrefInfo::SetHeart(std::min(std::max(0, PrefInfo::GetHeart()) + 1, HeartClock::MAX_HEARTS));
        self->UpdateHeart();
        self->StartRoutine(self->DoClose());
        AnalyticsManager::LogEvent("HEARTPANEL_REWARD_GETHEART");
    });
}

qm::Routine HeartPanel::DoClose()
{
    if (MessagePanel::Instance) {
        MessagePanel::Instance->SetUp(Localization::GetEntry(nullptr, Loc::ID::Message::ReceiveHeartText, "").Content,
                                      Localization::GetEntry(nullptr, Loc::ID::Message::TitleText, "MESSAGE").Content, false);
    }
    co_await qm::RealSeconds(0.5f);
    Close();
}

void HeartPanel::Update()
{
    if (HeartClock::Tick(timer, span, liveText.Get(), qm::Time::DeltaTime()) == 0) return;
    qm::Log::Info("ADD HEART");
    UpdateHeart();
}

void HeartPanel::OnFocus(bool focus)
{
    // A hidden panel needs no refresh here, because SetUp reads the span again before showing it.
    if (focus && object().activeInHierarchy()) HeartClock::Refresh(timer, span);
}

void HeartPanel::Describe(qm::FieldTable<HeartPanel>& f)
{
    f.Base<Panel>().Field("hearts", &HeartPanel::hearts).Field("liveText", &HeartPanel::liveText);
    f.Method("SetUp", &HeartPanel::SetUp).Method("GetHeart", &HeartPanel::GetHeart);
}

QM_COMPONENT(HeartPanel)
