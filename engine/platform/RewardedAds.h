#pragma once
// RewardedAds: the advertising layer's rewarded adverts, behind one small
// interface so a phone build can swap in a real advertising service without
// touching the callers.
//
// A request shows an advert over everything in the scene and answers once:
// true when the player watched it to its end (the reward is earned), false when
// it was closed early or could not be shown. Answers come on the main thread,
// from the scene's frame loop, never inside Show itself.
//
// The local implementation (LocalRewardedAd, the default) shows no real advert:
// a full-screen "Reward video" card counts down `duration` seconds of real time
// and can be closed at any moment by its cross.
#include <functional>
#include <memory>

namespace qm {

class Scene;

class RewardedAdProvider {
public:
    using Done = std::function<void(bool watched)>;
    virtual ~RewardedAdProvider() = default;
    /// Shows an advert in `scene` and calls `done` once with the outcome. A request made while an
    /// advert is on screen takes that advert over: only the newest `done` is answered.
    virtual void Show(Scene& scene, Done done) = 0;
    /// An advert is on screen in `scene`.
    virtual bool IsShowing(const Scene& scene) const = 0;
};

class RewardedAds {
public:
    /// The provider in use (the local one until SetProvider replaces it).
    static RewardedAdProvider& Provider();
    /// Replaces the provider; nullptr goes back to the local one.
    static void SetProvider(std::unique_ptr<RewardedAdProvider> provider);
};

} // namespace qm
