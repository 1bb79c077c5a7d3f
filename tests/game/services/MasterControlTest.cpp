// The rewarded-advert gateway: one pending request, answered on the main thread;
// a failure answers false and keeps the request, a reward answers true once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/RewardedAds.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/services/MasterControl.h"

using namespace qm;

namespace {

/// An advertising layer the test drives by hand.
class ScriptedAds : public RewardedAdProvider {
public:
    // The provider is handed over to RewardedAds, so it writes into a list owned by the fixture,
    // where the tests can still reach the callbacks.
    explicit ScriptedAds(std::vector<Done>& shown) : shown_(shown) {}
    // Only stores the callback; the advert stays unanswered until the test calls it.
    void Show(Scene&, Done done) override { shown_.push_back(std::move(done)); }
    bool IsShowing(const Scene&) const override { return false; }

private:
    std::vector<Done>& shown_;
};

class Gateway : public testing::Test {
protected:
    void SetUp() override
    {
        RewardedAds::SetProvider(std::make_unique<ScriptedAds>(shown));
        gateway = scene.CreateObject("MasterControl")->AddComponent<MasterControl>();
    }
    // Removes the provider before the list it refers to is destroyed.
    void TearDown() override { RewardedAds::SetProvider(nullptr); }

    Scene scene;
    std::vector<RewardedAdProvider::Done> shown;
    MasterControl* gateway = nullptr;
};

TEST_F(Gateway, AFailureAnswersFalseAndKeepsTheRequestForALaterReward)
{
    std::vector<bool> answers;
    gateway->ShowRewardedAd([&](bool ok) { answers.push_back(ok); });
    ASSERT_EQ(shown.size(), 1u);
    shown[0](false);
    EXPECT_TRUE(gateway->HasPendingReward());
    // The first call delivers the kept request and clears it, so the second finds nothing to
    // answer.
    gateway->OnRewardedAd();
    gateway->OnRewardedAd();
    EXPECT_EQ(answers, (std::vector<bool>{false, true})) << "the reward reaches it once";
    EXPECT_FALSE(gateway->HasPendingReward());
}

TEST_F(Gateway, OnlyTheNewestOfTwoRequestsIsAnswered)
{
    int first = 0, second = 0;
    gateway->ShowRewardedAd([&](bool ok) { first += ok ? 1 : -1; });
    gateway->ShowRewardedAd([&](bool ok) { second += ok ? 1 : -1; });
    // This is the first advert's callback, yet the reward goes to the second request: the gateway
    // holds one request, and the newer replaced the older. The signed counts would also show a
    // false answer or a double one.
    shown[0](true);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Gateway, ASecondGatewayRemovesItselfAndTheFirstStays)
{
    SceneObject* other = scene.CreateObject("MasterControl2");
    other->AddComponent<MasterControl>();
    EXPECT_EQ(MasterControl::Instance, gateway);
    // No frame has run, so the second gateway marks its object destroyed while it is being added.
    EXPECT_TRUE(other->IsDestroyed());
}

} // namespace
