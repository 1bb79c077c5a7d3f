#pragma once
// MasterControl: the services object of the whole run. It starts the
// advertising layer and the analytics service, checks whether the device is
// online, and is the one gateway through which the game asks for a rewarded
// advert: every offer (skip a level, double coins, one more heart) calls
// ShowRewardedAd with a callback and grants its reward only when the callback
// reports true. One request is pending at a time; a newer request replaces the
// older callback, which is never answered. Interstitials and banners pass
// through here too (none are shown on desktop).
//
// The connectivity check is a routine on real time that polls pings and web
// requests running on their own threads (engine/platform/Network): a frame
// never waits for the network. What it contacts is settings/Connectivity.json.
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Network.h"
#include "engine/scene/ComponentType.h"
#include "game/services/ConnectivitySettings.h"

class Panel;
class AnalyticsManager;

class MasterControl : public qm::Component {
public:
    static MasterControl* Instance;
    /// Seconds a ping may take, in the host search and in the check.
    static constexpr float PING_BUDGET = 5.0f;
    /// Game seconds the first two web requests of the check are waited for.
    static constexpr float WEB_BUDGET = 5.0f;
    /// Real seconds the check waits before it starts.
    static constexpr float CHECK_DELAY = 2.0f;
    /// Real seconds of ping after which the waiting panel shows.
    static constexpr float WAIT_UI_AFTER = 0.3f;

    bool isInit = false;
    /// Cleared when a connectivity check fails; no check sets it back.
    bool isConnected = true;
    std::vector<std::string> hosts;
    /// The host that answered the search's ping fastest; the first host until then.
    std::string bestHost;
    /// What the check contacts; read from the settings when the object wakes.
    ConnectivitySettings settings;
    qm::Ref<AnalyticsManager> analyticsManager;
    /// The check at start (tests that run their own switch it off before the object wakes).
    bool checkOnStart = true;

    /// Asks the advertising layer for a rewarded advert; `rewardCallBack` gets true once the reward is
    /// earned, false when the advert failed or was closed early (it then stays pending).
    void ShowRewardedAd(std::function<void(bool)> rewardCallBack);
    /// The advertising layer: the player earned the reward. Answers the pending callback once.
    void OnRewardedAd();
    /// The advertising layer: the advert failed. Answers false; the callback stays pending.
    void OnFail();
    /// A rewarded request is waiting for its answer.
    bool HasPendingReward() const { return static_cast<bool>(rewardCallBack); }

    /// Interstitial advert on behalf of `panel` (may be null); whether one is shown. None on desktop.
    bool ShowInterstitialAd(Panel* panel);
    void ShowBanner() {}
    void HideBanner() {}
    /// Opens an http or https link with the system; anything else is refused and logged.
    void OpenURL(const std::string& link);
    void ToStore() {}
    /// Whether the app `bundleId` is installed: no desktop has a package manager to ask.
    bool CheckAppInstallation(const std::string& bundleId) const;
    /// Once: starts the advertising layer and the analytics service.
    void Init();

    /// Checks the connection and answers `action` on the main thread; with `useWaitingUI` the
    /// controller's waiting panel shows while the check runs long. Returns at once.
    void CheckInternet(std::function<void(bool)> action, bool useWaitingUI);
    /// Focus notices from the platform: a regained focus checks again.
    void OnApplicationFocus(bool focus);
    void OnLowMemory();
    /// Connectivity checks still running (tests).
    int RunningChecks() const { return runningChecks_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(qm::FieldTable<MasterControl>& f);

private:
    qm::Routine SearchBestHost();
    qm::Routine DoCheck(std::function<void(bool)> action, bool useWaitingUI);
    qm::Routine WaitForPage(qm::NetHandle request, const char* label, bool useWaitingUI, bool budgeted, bool* waitingShown);
    void ShowWaiting(bool* shown);
    void HideWaiting();
    std::function<void(bool)> rewardCallBack;
    int lowMemoryListener_ = 0;
    int focusListener_ = 0;
    int runningChecks_ = 0;
    int waitingShown_ = 0; // checks that showed the waiting panel and have not ended
};
