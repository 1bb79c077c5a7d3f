/*
 * Keeps the one provider in a static that starts empty; Provider() creates the local one on
 * demand, also after SetProvider(nullptr).
 */
#include "engine/platform/RewardedAds.h"

#include "engine/platform/LocalRewardedAd.h"

namespace qm {
namespace {
std::unique_ptr<RewardedAdProvider>& Current()
{
    static std::unique_ptr<RewardedAdProvider> provider;
    return provider;
}
} // namespace

RewardedAdProvider& RewardedAds::Provider()
{
    auto& p = Current();
    if (!p) p = std::make_unique<LocalRewardedAd>();
    return *p;
}

// Destroys the previous provider, so references obtained from Provider() must not be kept across
// this call.
void RewardedAds::SetProvider(std::unique_ptr<RewardedAdProvider> provider) { Current() = std::move(provider); }

} // namespace qm
