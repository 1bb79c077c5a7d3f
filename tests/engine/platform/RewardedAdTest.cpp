// The local rewarded advert: a full-screen card that counts down on real time,
// reports "watched" at its end and "not watched" when its cross is tapped, and
// keeps every press away from what lies below it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/platform/LocalRewardedAd.h"
#include "engine/platform/RewardedAds.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISystem.h"
#include "support/UiTap.h"

using namespace qm;

namespace {

constexpr float FRAME = 1.0f / 60;

class RewardedAd : public testing::Test {
protected:
    void Run(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) scene.Frame(FRAME);
    }
    /// Taps an element of the advert's canvas (1080 × 1920 reference screen, pointer origin top-left).
    void Tap(const char* path) { test::TapElement(scene, scene.Find(path)); }
    Scene scene;
    LocalRewardedAd ads;
    std::vector<bool> answers;
    RewardedAdProvider::Done Record()
    {
        return [this](bool watched) { answers.push_back(watched); };
    }
};

TEST_F(RewardedAd, WatchedToItsEndOnRealTimeEvenWhileTheGameIsPaused)
{
    scene.clock().timeScale = 0;
    ads.Show(scene, Record());
    EXPECT_TRUE(answers.empty()) << "never answered inside Show";
    ASSERT_TRUE(ads.IsShowing(scene));
    Run(1.1f);
    EXPECT_EQ(scene.Find("RewardedAd/Card/Screen/Countdown")->GetComponent<UILabel>()->text, "4") << "whole seconds left";
    Run(3.7f);
    EXPECT_TRUE(answers.empty());
    Run(0.4f);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(ads.IsShowing(scene));
    Run(1.0f);
    EXPECT_EQ(answers.size(), 1u) << "answered once";
}

TEST_F(RewardedAd, ClosedEarlyItReportsNotWatchedAndGoes)
{
    ads.Show(scene, Record());
    Run(2.0f);
    Tap("RewardedAd/AdClose");
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(ads.IsShowing(scene));
    Run(5.0f);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(RewardedAd, ASecondRequestTakesTheCardOverAndOnlyItIsAnswered)
{
    std::optional<bool> first;
    ads.Show(scene, [&](bool w) { first = w; });
    Run(1.0f);
    ads.Show(scene, Record());
    Run(4.5f);
    EXPECT_FALSE(first.has_value());
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(RewardedAd, TheCardSwallowsPressesMeantForTheLevelBelow)
{
    ads.Show(scene, Record());
    scene.Frame(FRAME);
    EXPECT_NE(scene.System<UISystem>().HitTest({540, 960}), nullptr) << "the middle of the screen";
    EXPECT_NE(scene.System<UISystem>().HitTest({40, 1880}), nullptr) << "a corner";
}

} // namespace
