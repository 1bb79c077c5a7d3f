// Skeletal animation: track 0 (set, queue, current name, unknown names), the
// pose a clip produces, and the component that plays a rig file in a scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "support/TempDir.h"

using namespace qm;

namespace {

// A body with an arm. "idle" sways the body (1 s loop), "jump" lasts 0.5 s, "run" 0.4 s,
// "wave" swings the arm, swaps its sprite and tints it.
const char* RIG = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "pivot": [0, 1], "sprite": "hero/body", "order": 2},
    {"name": "arm", "parent": "body", "pivot": [1, 0], "sprite": "hero/arm", "order": 1},
    {"name": "hat", "parent": "body", "pivot": [0, 1], "sprite": "hero/hat", "order": 5}
  ],
  "animations": {
    "idle": {"duration": 1.0, "bones": {"body": {"rotate": [[0, 0], [0.5, 10], [1, 0]]}}},
    "jump": {"bones": {"body": {"offset": [[0, 0, 0], [0.5, 0, 2]]}}},
    "run":  {"duration": 0.4, "bones": {}},
    "wave": {"bones": {"arm": {"rotate": [[0, 0], [1, 90]], "sprite": [[0, "hero/arm"], [0.5, "hero/arm_open"]],
                               "color": [[0, "#ffffff"], [1, "#ff0000"]], "scale": [[0, 1, 1], [1, 2, 2]]}}}
  }
})";

// Parses the rig anew on each call, so no test shares skeleton data with another.
std::shared_ptr<const SkeletonData> Rig() { return SkeletonData::FromJson(nlohmann::json::parse(RIG), "hero.json"); }

// Plays time in steps of 1/60 s, so clip ends and queue changes are met between small updates:
// 2.25 s becomes 135 steps. Rounding keeps a float product just under a whole number from losing a
// step.
void Advance(AnimationState& s, float seconds)
{
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) s.Update(1.0f / 60);
}

TEST(AnimationTrack, IdleLoopsAndAQueuedRunStartsWhenAOneShotClipEnds)
{
    AnimationState s(Rig());
    ASSERT_TRUE(s.SetAnimation("idle", true));
    Advance(s, 2.25f);
    EXPECT_EQ(s.CurrentName(), "idle");
    // Two full 1 s cycles are taken off the 2.25 s, which leaves 0.25 s.
    EXPECT_NEAR(s.CurrentTime(), 0.25f, 1e-3f);

    s.SetAnimation("jump", false);
    // Queued behind a clip that does not loop, so it has to wait for the jump's end at 0.5 s.
    s.AddAnimation("run", true);
    Advance(s, 0.3f);
    EXPECT_EQ(s.CurrentName(), "jump");
    Advance(s, 0.3f);
    EXPECT_EQ(s.CurrentName(), "run");
    EXPECT_TRUE(s.CurrentLoop());
    // 0.6 s have passed since the jump began; less its 0.5 s, the run is 0.1 s in. The time left
    // over from the jump's last step must be handed on to the run.
    EXPECT_NEAR(s.CurrentTime(), 0.1f, 1e-3f) << "the run starts where the jump ended, not a frame late";
}

TEST(AnimationTrack, AOneShotClipHoldsItsLastPoseAndReportsItsEndOnce)
{
    AnimationState s(Rig());
    int ends = 0;
    // Counts only reports that name the jump, so a wrong name would leave the count at 0.
    s.onComplete = [&](const std::string& n) { ends += n == "jump"; };
    s.SetAnimation("jump", false);
    // Four times the clip's length, long enough for a repeated end report to show up in the count.
    Advance(s, 2.0f);
    EXPECT_EQ(s.CurrentName(), "jump");
    EXPECT_TRUE(s.IsComplete());
    EXPECT_EQ(ends, 1);
    std::vector<PartPose> pose;
    s.Pose(pose);
    // Parts come in the rig's bone order here, so index 1 is the body. Its pivot height 1 plus the
    // last offset key 2 gives 3.
    EXPECT_NEAR(pose[1].transform.Translation().y, 3.0f, 1e-4f) << "body rests at its last key (1 + 2)";
}

// A looping clip has no end of its own, so the queued clip takes over at the close of the cycle
// that is under way.
TEST(AnimationTrack, AQueuedClipWaitsForTheLoopToCompleteItsCycle)
{
    AnimationState s(Rig());
    s.SetAnimation("idle", true);
    Advance(s, 0.5f);
    s.AddAnimation("run", false);
    Advance(s, 0.4f);
    // At 0.9 s the 1 s cycle is still unfinished.
    EXPECT_EQ(s.CurrentName(), "idle");
    Advance(s, 0.2f);
    // At 1.1 s the cycle has closed and the run is 0.1 s into its 0.4 s. Having become the current
    // clip, it no longer counts as queued.
    EXPECT_EQ(s.CurrentName(), "run");
    EXPECT_EQ(s.QueuedCount(), 0u);
}

TEST(AnimationTrack, AnUnknownNameIsLoggedOnceAndTheCurrentClipPlaysOn)
{
    AnimationState s(Rig());
    s.SetAnimation("idle", true);
    // Gives the track a queued clip, so that the failed calls below have something they could
    // wrongly drop.
    s.AddAnimation("run", false);
    Log::Capture(true);
    EXPECT_FALSE(s.SetAnimation("fly", true));
    EXPECT_FALSE(s.AddAnimation("fly", false));
    // The captured text is read before capturing is switched off again.
    const std::string log = Log::Captured();
    Log::Capture(false);
    EXPECT_EQ(s.CurrentName(), "idle");
    EXPECT_EQ(s.QueuedCount(), 1u) << "a failed set drops nothing";
    const auto first = log.find("'fly'");
    // Has to stop the test here: npos + 1 wraps to 0, so the next search would find nothing and
    // pass although no message was logged.
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("'fly'", first + 1), std::string::npos) << "logged once per name";
}

TEST(AnimationTrack, NothingPlaysUntilSetAndAnEmptyRigReportsNoName)
{
    AnimationState s(Rig());
    EXPECT_EQ(s.CurrentName(), "");
    EXPECT_TRUE(s.AddAnimation("run", false)) << "queueing on an empty track plays at once";
    EXPECT_EQ(s.CurrentName(), "run");
    // A state without skeleton data refuses a clip by returning false, and its current name stays
    // empty.
    AnimationState none(nullptr);
    EXPECT_FALSE(none.SetAnimation("idle", true));
    EXPECT_EQ(none.CurrentName(), "");
}

// One moment of one clip and what the arm must look like then. The arm is checked because it hangs
// on the body and so shows both inherited and own movement.
struct PoseCase {
    const char* name;
    float time;
    Vec2 armAt;     // world position of the arm's pivot
    float armTurn;  // its world rotation
    const char* armSprite;
    float red, green;
    float armScale;
};

class AnimationPose : public testing::TestWithParam<PoseCase> {};

// Sprites switch at their key and hold until the next one, while rotation, offset, colour and
// scale are blended between keys.
TEST_P(AnimationPose, KeysInterpolateAndChildPartsFollowTheirParent)
{
    const PoseCase& c = GetParam();
    AnimationState s(Rig());
    s.SetAnimation(c.name, false);
    // Reaches the moment in a single update, so no rounding from many small steps eats into the
    // tight tolerances.
    s.Update(c.time);
    std::vector<PartPose> pose;
    s.Pose(pose);
    // Index 2 is the arm, the third bone of the rig.
    const PartPose& arm = pose[2];
    EXPECT_NEAR(arm.transform.Translation().x, c.armAt.x, 1e-4f);
    EXPECT_NEAR(arm.transform.Translation().y, c.armAt.y, 1e-4f);
    EXPECT_NEAR(arm.transform.Rotation(), c.armTurn, 1e-3f);
    EXPECT_EQ(*arm.sprite, c.armSprite);
    EXPECT_NEAR(arm.color.r, c.red, 1e-4f);
    EXPECT_NEAR(arm.color.g, c.green, 1e-4f);
    EXPECT_NEAR(arm.transform.Scale().y, c.armScale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, AnimationPose,
    testing::Values(
        // idle at 0.5 s: body turned 10°, so the arm's pivot (1, 0) turns with it about the body.
        PoseCase{"idle", 0.5f, {std::cos(10 * DEG2RAD), 1 + std::sin(10 * DEG2RAD)}, 10, "hero/arm", 1, 1, 1},
        // jump at 0.25 s: body raised by 1, the arm with it.
        PoseCase{"jump", 0.25f, {1, 2}, 0, "hero/arm", 1, 1, 1},
        // wave just before and after the sprite key; colour and scale halfway.
        PoseCase{"wave", 0.49f, {1, 1}, 44.1f, "hero/arm", 1, 0.51f, 1.49f},
        PoseCase{"wave", 0.5f, {1, 1}, 45, "hero/arm_open", 1, 0.5f, 1.5f}),
    [](const testing::TestParamInfo<PoseCase>& i) { return std::string(i.param.name) + "_" + std::to_string(i.index); });

// Each rig is well-formed JSON with one mistake in its content, so the error has to come from
// FromJson and not from the parser. The message must name both the file and the faulty place.
TEST(SkeletonData, BadRigsNameTheFileAndThePlace)
{
    const struct {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"({"bones": [{"name": "a", "parent": "b"}]})", "bone 'a'.parent"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"z": {}}}}})", "animation 'x' bone 'z'"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"spin": []}}}}})", "unknown channel"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [[0, "fast"]]}}}}})", "bone 'a'.rotate"},
        {R"({"bones": 3})", "bones"},
    };
    for (const auto& c : cases) {
        // Only runtime_error is caught. A bare nlohmann::json exception, for instance for a number
        // where a list belongs, derives from std::exception instead and would fail the test.
        try {
            SkeletonData::FromJson(nlohmann::json::parse(c.json), "bad.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(SkeletonAnimationComponent, PlaysItsRigFileOnGameTimeAndHandsPartsInDrawOrder)
{
    test::TempDir dir;
    dir.Write("anim/hero.json", RIG);
    // The resource roots are global, so they are saved here and put back at the end for the tests
    // that follow.
    const auto roots = Resources::Roots();
    Resources::SetRoots({dir.Path()});
    {
        // The scene lives in an inner block, so it is gone before the roots change back and the
        // temporary directory is removed.
        Scene scene;
        auto t = Template::FromJson({{"name", "hero"},
                                     {"components", {{{"$type", "SkeletonAnimation"}, {"skeleton", "hero"}, {"animation", "idle"}, {"sortingOrder", 3}}}}},
                                    "hero-prefab.json");
        // The template's skeleton name "hero" is resolved to anim/hero.json under the root set
        // above.
        SceneObject* hero = scene.Instantiate(*t);
        hero->node().SetLocalPosition({5, 0});
        hero->node().SetLocalScale({-1, 1, 1}); // facing right
        auto* anim = hero->GetComponent<SkeletonAnimation>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->CurrentAnimation(), "idle");
        EXPECT_EQ(anim->sortingOrder, 3);

        scene.RunFor(0.5f);
        scene.clock().timeScale = 0;
        scene.RunFor(1.0f);
        // Half a second ran at normal speed and one second at time scale 0, so the clip must still
        // stand at 0.5 s. The tolerance leaves room for about one frame of 1/60 s.
        EXPECT_NEAR(anim->State().CurrentTime(), 0.5f, 0.02f) << "animation runs on game time";

        const auto& parts = anim->Parts();
        ASSERT_EQ(parts.size(), 4u);
        std::vector<std::string> order;
        for (const PartPose& p : parts) order.push_back(*p.sprite);
        // Sorted by "order": arm 1, body 2, hat 5, although the rig lists the body before the arm.
        // The root comes first and has an empty sprite name, yet still counts as a part.
        EXPECT_EQ(order, (std::vector<std::string>{"", "hero/arm", "hero/body", "hero/hat"}));
        // The arm is mirrored with the object: it hangs to the left of the body at x = 5.
        EXPECT_LT(parts[1].transform.Translation().x, 5.0f);
        // With the body turned about 10 degrees, the arm's pivot lies roughly 0.98 from the
        // object, so mirroring puts it near 5 - 0.98 = 4.02. The negative x scale shows that the
        // picture is flipped too, not just moved.
        EXPECT_LT(parts[1].transform.Scale().x, 0.0f);

        // A hidden bone draws nothing whatever its clip keys; shown again, it is back.
        anim->SetAnimation("wave", true);
        // Hiding takes the part out of the list altogether, so later parts move up one index.
        anim->SetPartHidden("arm", true);
        std::vector<std::string> shown;
        for (const PartPose& p : anim->Parts()) shown.push_back(*p.sprite);
        EXPECT_EQ(shown, (std::vector<std::string>{"", "hero/body", "hero/hat"}));
        anim->SetPartHidden("arm", false);
        // The part returns without the scene having to run another frame.
        EXPECT_EQ(anim->Parts().size(), 4u);
    }
    Resources::SetRoots(roots);
}

} // namespace
