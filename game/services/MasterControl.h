#pragma once
// MasterControl: the services object of the whole run. It is the one gateway
// through which the game asks for a rewarded advert: every offer (skip a level,
// double coins, one more heart) calls ShowRewardedAd with a callback and grants
// its reward only when the callback reports true. One request is pending at a
// time; a newer request replaces the older callback, which is never answered.
// Interstitials and banners pass through here too (none are shown on desktop).
#include <functional>
#include <string>

#include "engine/scene/ComponentType.h"

class Panel;

class MasterControl : public qm::Component {
public:
    static MasterControl* Instance;
    bool isInit = false;
    bool isConnected = true;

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
    void OpenURL(const std::string& link);
    void ToStore() {}
    void Init();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(qm::FieldTable<MasterControl>& f);

private:
    std::function<void(bool)> rewardCallBack;
    int lowMemoryListener_ = 0;
};
