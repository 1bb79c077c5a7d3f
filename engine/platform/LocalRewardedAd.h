#pragma once
// LocalRewardedAd: the rewarded advert of desktop and test builds. It opens a
// full-screen card ("Reward video", a countdown and a bar) on its own canvas
// above every other, which swallows every press below it. The countdown runs on
// real time, so it also ends while the game is paused. When it reaches zero the
// advert reports "watched"; the cross (object "AdClose") and the back key report
// "not watched" (the key goes no further that frame).
// Either way the card is destroyed.
#include <string>

#include "engine/platform/RewardedAds.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"

namespace qm {

class LocalRewardedAd final : public RewardedAdProvider {
public:
    /// Seconds the advert runs before it counts as watched.
    float duration = 5.0f;
    /// Sprites of the card ("atlas/sprite"); a missing one falls back to flat colour.
    std::string flatSprite = "ui/white", cardSprite = "ui/panel", closeSprite = "ui/close";

    void Show(Scene& scene, Done done) override;
    bool IsShowing(const Scene& scene) const override;
};

/// The card's behaviour, on the advert's root object ("RewardedAd").
class RewardedAdPanel : public Component {
public:
    float duration = 5.0f;
    RewardedAdProvider::Done done;
    Ref<UILabel> countdown;
    Ref<UIImage> bar;

    /// Seconds left (real time).
    float Remaining() const { return duration - elapsed_; }
    /// The player closed the advert before its end.
    void CloseEarly() { Finish(false); }

    void Update() override;
    static void Describe(FieldTable<RewardedAdPanel>& f);

private:
    void Finish(bool watched);
    float elapsed_ = 0;
    bool finished_ = false;
};

} // namespace qm
