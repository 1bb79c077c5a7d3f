/*
 * Works out how many hearts the player would have now and draws them with the countdown and the
 * coin balance. HeartsNow computes the forecast from the stored count and the last loss without
 * writing to the record, and Refresh turns it into heart icons, text and coins. OnEnable redraws
 * at once, and Update repeats that on a short timer.
 */
#include "game/ui/HomeStatus.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/WallClock.h"
#include "engine/scene/Scene.h"
#include "game/core/GameController.h"
#include "game/core/PrefInfo.h"
#include "game/ui/CoinManager.h"
#include "game/ui/HeartClock.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/Home.h"

HomeStatus::Forecast HomeStatus::HeartsNow()
{
    using namespace std::chrono;
    const int stored = std::clamp(PrefInfo::GetHeart(), 0, HeartClock::MAX_HEARTS);
    if (stored >= HeartClock::MAX_HEARTS) return {stored, 0};
    // The same count as the start of a level makes.
    const auto now = qm::WallClock::Now();
    // A stored loss later than now, as after the clock is set back, is treated as now, so the wait
    // cannot exceed one refill.
    const auto lastLoss = std::min(PrefInfo::GetLastDieTime(), now);
    const long periods = GameController::RefillPeriods(lastLoss, now);
    const int hearts = static_cast<int>(std::min<long>(stored + periods, HeartClock::MAX_HEARTS));
    if (hearts >= HeartClock::MAX_HEARTS) return {hearts, 0};
    // The next heart falls at the end of the period now running. With 30-minute refills, a loss at
    // 10:00, one heart stored and the time 10:40, one period has passed: two hearts show, and the
    // next is due at 11:00, 1200 seconds away.
    const auto next = lastLoss + minutes((periods + 1) * GameController::REFILLTIME);
    // Part seconds round up and the result is at least 1, because 0 is kept for a full stock and
    // would blank the countdown.
    return {hearts, std::max<long long>(1, ceil<seconds>(next - now).count())};
}

void HomeStatus::OpenHeartPanel()
{
    if (Home::Instance && Home::Instance->isStarted) return; // a level start is fading in
    if (HeartPanel::Instance) HeartPanel::Instance->SetUp();
}

void HomeStatus::Refresh()
{
    const Forecast f = HeartsNow();
    // Slot i is lit when i is below the heart count, so two hearts light slots 0 and 1. SetActive
    // is called only on a change.
    for (std::size_t i = 0; i < hearts.size(); ++i)
        if (hearts[i] && hearts[i]->activeSelf() != (static_cast<int>(i) < f.hearts)) hearts[i]->SetActive(static_cast<int>(i) < f.hearts);
    if (timeText) {
        if (f.secondsToNext <= 0) {
            timeText->text.clear();
        } else {
            char buf[32];
            // Minutes are not split into hours: 1799 seconds reads "29:59".
            std::snprintf(buf, sizeof buf, "%02lld:%02lld", f.secondsToNext / 60, f.secondsToNext % 60);
            timeText->text = buf;
        }
    }
    // The manager's balance comes first; the record serves when no manager exists.
    const int coin = CoinManager::Instance ? CoinManager::Instance->currentCoin : PrefInfo::GetCoin();
    if (coins && coin != shownCoin_) {
        // A change while the home shows pulses the coin; the first figure just appears.
        if (shownCoin_ >= 0) coins->UpdateCoin(std::to_string(coin));
        else if (coins->coinText) coins->coinText->text = std::to_string(coin);
        // shownCoin_ starts at -1, which marks that nothing has been drawn yet. It is stored only
        // when a counter exists.
        shownCoin_ = coin;
    }
}

void HomeStatus::OnEnable()
{
    timer_ = 0;
    Refresh();
}

void HomeStatus::Update()
{
    // Four times a second is enough for a clock that shows seconds, and costs nothing.
    timer_ -= scene().clock().unscaledDeltaTime;
    if (timer_ > 0) return;
    // Set afresh instead of added to, so one long frame causes a single redraw and no burst to
    // catch up.
    timer_ = 0.25f;
    Refresh();
}

void HomeStatus::Describe(qm::FieldTable<HomeStatus>& f)
{
    f.Field("hearts", &HomeStatus::hearts).Field("timeText", &HomeStatus::timeText).Field("coins", &HomeStatus::coins);
    f.Method("OpenHeartPanel", &HomeStatus::OpenHeartPanel);
}

QM_COMPONENT(HomeStatus)
