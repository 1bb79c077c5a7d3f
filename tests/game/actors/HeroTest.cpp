// The hero on a small stage: what kills it, what it runs to, how it wins, how
// it carries and uses a sword, and how it moves (falls, paths, hops).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ActorStage.h"
#include "support/SoundLog.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"
#include "game/actors/Hero.h"
#include "game/actors/Princess.h"
#include "game/actors/TreasureChest.h"
#include "game/core/GameController.h"

using namespace qm;
using namespace qm::test;

namespace {
// The hero stands with its middle 0.46 above the floor.
constexpr float STAND = 0.47f;

/// An attacker that only records being struck back.
class Attacker : public Character {
public:
    // Stays 0 until the hero strikes, so a test can tell no blow from one blow and from a repeated
    // one.
    int killed = 0;
    // Scene time of the latest strike; -1 means not struck yet, which no scene time after the
    // start of play can be mistaken for.
    double killedAt = -1;
    // rb is inherited from Character, not declared here, so the component has to fill it in itself
    // once its Body2D exists.
    void Start() override { rb = GetComponent<Body2D>(); }
    void Kill(Vec3) override
    {
        ++killed;
        killedAt = scene().clock().time;
    }
    void Die(const std::string&) override {}
    void Burn() override {}
};
// HeroFight creates this component by name, through "$type": "Attacker" in its stage text, so the
// class name and that string have to stay the same.
QM_COMPONENT(Attacker)

class HeroStage : public ActorStage {
protected:
    // Looks the object up afresh on each call, so it follows a rebuilt stage instead of holding a
    // stale pointer. It works only on stages that name their hero "hero"; SightPastPins calls it
    // "seeker" and therefore reads the object directly.
    Hero* hero() const { return Get<Hero>("hero"); }
    std::string Anim() const { return hero()->anim->CurrentAnimation(); }
    /// A synthetic contact from the object `other` at `point` with `impulse` on its first point.
    static Contact2D Touch(SceneObject& other, Vec2 point, float impulse)
    {
        // Only the first contact point is filled in. A test that raises pointCount must set the
        // further points itself, as the crush test does. The point is in world coordinates, which
        // is why callers add the hero's own position to their offsets.
        Contact2D c;
        c.object = &other;
        c.pointCount = 1;
        c.points[0].point = point;
        c.points[0].normalImpulse = impulse;
        return c;
    }
    /// Plays the level in `mode` (a level play controller exists from the first frame).
    void UseMode(GameMode mode)
    {
        // The tests call this before Build, so the mode is already set when the hero first runs.
        // The one frame has to come before the check, since Instance is expected to be set by
        // then. ASSERT_NE returns from this helper alone; the calling test would carry on after a
        // failure.
        scene->CreateObject("game")->AddComponent<GameController>();
        scene->Frame(1.0f / 60);
        ASSERT_NE(GameController::Instance, nullptr);
        GameController::Instance->currentMode = mode;
    }
};

// ---------------------------------------------------------------- deaths

struct LiquidCase {
    // Becomes the suffix of the test's name through the lambda at the instantiation, so it must be
    // unique within the suite and hold only letters, digits and underscores. The same holds for
    // the name field of the other case structs.
    const char* name;
    bool lava;
};
// HeroStage supplies the fixture and WithParamInterface supplies GetParam(); joining them lets
// parameterised tests share the same helpers as the plain TEST_F ones.
class HeroLiquid : public HeroStage, public testing::WithParamInterface<LiquidCase> {};

TEST_P(HeroLiquid, LavaKillsTheHeroOnceAndWaterDoesNot)
{
    const bool lava = GetParam().lava;
    WithSoundAndEffects();
    test::SoundLog heard;
    // The droplets start 0.3 apart in height and slightly off centre, so they arrive one after
    // another. The second and third reach a hero that is already dead, which is what puts the
    // "once" in the checks below to the test.
    Build(Prefab("Hero", "hero", 0, STAND) + "," + Droplet("d1", 0, 1.3f, lava) + "," + Droplet("d2", 0.02f, 1.6f, lava) + "," +
          Droplet("d3", -0.02f, 1.9f, lava));
    Run(2.0f);
    EXPECT_EQ(hero()->isDead, lava);
    EXPECT_EQ(map->loseCalls, lava ? 1 : 0) << "three droplets, one verdict";
    EXPECT_EQ(map->isFinished, lava);
    EXPECT_EQ(heard.CountPrefix("kill/"), lava ? 1 : 0) << "one death cry";
    if (lava) {
        // A lower bound, unlike the exact count for the death cry: the test requires smoke to be
        // heard but does not fix how often.
        EXPECT_GE(heard.Count(SFX::smoke), 1);
        EXPECT_EQ(Anim(), "gethit");
        // Death also changes the physics of the body: it moves to the layer and takes the mass
        // that Character defines for the dead.
        EXPECT_EQ(hero()->object().layer, Character::DEAD_LAYER);
        EXPECT_FLOAT_EQ(hero()->GetRB()->mass(), Character::DEAD_MASS);
    } else {
        EXPECT_EQ(Anim(), "idle");
    }
}
INSTANTIATE_TEST_SUITE_P(Actors, HeroLiquid, testing::Values(LiquidCase{"lava", true}, LiquidCase{"water", false}),
                         [](const auto& i) { return std::string(i.param.name); });

struct DropCase {
    const char* name;
    // A JSON object without a leading comma, since the test body adds the separator. The cases are
    // built outside any fixture, which is why the helpers are called with the ActorStage:: prefix.
    std::string object; // dropped onto the hero's head (its top is at 0.93)
    bool kills;
};
class HeroCrush : public HeroStage, public testing::WithParamInterface<DropCase> {};

TEST_P(HeroCrush, WhatFallsOnTheHeadKillsOnlyWhenItLandsHard)
{
    Build(Prefab("Hero", "hero", 0, STAND) + "," + GetParam().object);
    Run(2.5f);
    EXPECT_EQ(hero()->isDead, GetParam().kills);
    EXPECT_EQ(map->loseCalls, GetParam().kills ? 1 : 0);
}
// The cases differ in one respect at a time. The untagged boulder has the height and mass of the
// deadly rock, so only the tag spares the hero. The pebble starts with its centre just 0.19 above
// the head. The rolling rock is heavy and fast, but its centre is at 0.16, so it hits low on the
// body.
INSTANTIATE_TEST_SUITE_P(
    Actors, HeroCrush,
    testing::Values(DropCase{"HeavyRockFromOneMetre", ActorStage::Rock("rock", "Rock", 0, 2.1f, 3.0f), true},
                    DropCase{"WeightFromOneMetre", ActorStage::Rock("w", "Weight", 0, 2.1f, 3.0f, 0.2f), true},
                    DropCase{"PebbleSettlingOn", ActorStage::Rock("rock", "Rock", 0, 1.12f, 0.3f), false},
                    DropCase{"RockRollingInFromTheSide", R"({"name": "rock", "tag": "Rock", "position": [-1.2, 0.16], "components": [
                        {"$type": "Body2D", "mass": 3, "velocity": [5, 0]}, {"$type": "CircleCollider2D", "radius": 0.15}]})", false},
                    DropCase{"SwordFromHigh", ActorStage::Prefab("Sword", "sword", 0, 2.8f), true},
                    DropCase{"UntaggedBoulder", ActorStage::Rock("b", "Untagged", 0, 2.1f, 3.0f), false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(HeroStage, TheCrushTestUsesTheLargestImpulseAndAContactAboveTheShoulders)
{
    // These pin both limits. At +0.31 an impulse of 4.5 kills and 4.4 does not, so 4.5 itself is
    // enough; at 4.5 a contact at +0.30 is not high enough while +0.31 is.
    const struct { float impulse, above; bool kills; } cases[] = {{4.4f, 0.31f, false}, {4.5f, 0.31f, true}, {4.5f, 0.30f, false}};
    for (const auto& c : cases) {
        // Each case on a stage of its own, taken down before the next.
        Build(Prefab("Hero", "hero", 0, STAND) + "," + Rock("rock", "Rock", 3, 0.15f, 1));
        // Lets the hero start and settle, so that the height read next is its real resting height.
        // The rock waits at x = 3, out of reach, and serves only as the tagged object named in the
        // contact.
        Run(0.1f);
        const float y = hero()->GetRB()->Position().y;
        // The first point carries the height but a harmless 0.5. The second gets the case's
        // impulse and no position, so the kill depends on taking the largest impulse over both
        // points and the height from the first.
        Contact2D touch = Touch(*Object("rock"), {0, y + c.above}, 0.5f);
        touch.pointCount = 2;
        touch.points[1].normalImpulse = c.impulse; // the largest is not the first
        hero()->OnContactBegin(touch);
        EXPECT_EQ(hero()->isDead, c.kills) << c.impulse << " at +" << c.above;
        // Every round reuses the names "hero" and "rock", so the old stage must be gone before the
        // next Build or a lookup could find the wrong object. The short run gives the destruction
        // time to take effect, and the check after it confirms that.
        root->scene().Destroy(root);
        Run(0.02f);
        EXPECT_EQ(scene->Find("stage"), nullptr) << "no stage is left behind";
    }
}

TEST_F(HeroStage, AFakeChestOpensAndTheHeroDiesASecondLater)
{
    WithSoundAndEffects();
    test::SoundLog heard;
    Build(Prefab("Hero", "hero", -1.2f, STAND) + "," + Prefab("FakeChest", "fake", 1.0f, 0.27f));
    auto* chest = Get<TreasureChest>("fake");
    // ASSERT rather than EXPECT: if the chest never opens, the time taken on the next line would
    // mean nothing.
    ASSERT_TRUE(RunUntil([&] { return chest->isOpened; }, 6));
    const double touched = scene->clock().time;
    // Between the opening and the death the hero is still alive and plays "key", as it would hide
    // nothing to the player; the death follows as a separate, delayed step.
    EXPECT_EQ(Anim(), "key");
    EXPECT_FALSE(hero()->isDead);
    ASSERT_TRUE(RunUntil([&] { return hero()->isDead; }, 2));
    EXPECT_NEAR(scene->clock().time - touched, 1.0, 0.1);
    EXPECT_FALSE(Object("fake")->activeSelf()) << "the chest blew up";
    EXPECT_EQ(heard.CountPrefix("trap"), 1);
    // One more second of play, so that a late win or a second loss would still be counted below.
    Run(1);
    EXPECT_EQ(map->finishCalls, 0);
    EXPECT_EQ(map->loseCalls, 1);
}

// ---------------------------------------------------------------- goals

struct GoalCase {
    const char* name;
    std::string goal;
    // Differs by goal: the princess cheers in a loop, while the chest shows its lit, open state.
    std::string cheer; // the goal's animation once it has been reached
};
class HeroGoal : public HeroStage, public testing::WithParamInterface<GoalCase> {};

TEST_P(HeroGoal, TheHeroSeesItsGoalRunsToItAndWinsOnce)
{
    Build(Prefab("Hero", "hero", -1.2f, STAND) + "," + GetParam().goal);
    ASSERT_TRUE(RunUntil([&] { return map->finishCalls > 0; }, 6)) << "the goal was never reached";
    // No coins are on this stage: reaching the goal itself sets the total to 25. That is above the
    // sixteen coins that win in the coin test, so the coin total doubles as the mark of a hero
    // that has won.
    EXPECT_EQ(hero()->totalCoin, 25);
    // The hero stays next to its goal for three more seconds, so a win triggered again by the
    // lasting contact would raise finishCalls above one.
    Run(3.0f);
    EXPECT_EQ(map->finishCalls, 1) << "standing at the goal wins once";
    EXPECT_EQ(map->loseCalls, 0);
    EXPECT_FALSE(hero()->isDead);
    EXPECT_EQ(Anim(), "win");
    EXPECT_EQ(Get<SkeletonAnimation>("goal")->CurrentAnimation(), GetParam().cheer);
}
INSTANTIATE_TEST_SUITE_P(Actors, HeroGoal,
                         testing::Values(GoalCase{"Princess", ActorStage::Prefab("Princess", "goal", 1.0f, STAND), "win_loop"},
                                         GoalCase{"Chest", ActorStage::Prefab("TreasureChest", "goal", 1.0f, 0.27f),
                                                  "chest/open_light"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(HeroStage, TheSixteenthCoinWinsAndLaterCoinsAreIgnored)
{
    std::string coins;
    // A column of coins straight above the hero, 0.3 apart: coin0 starts at 1.2 and coin19 at 6.9.
    // They land one by one, so the sixteenth is well defined and four are left over.
    for (int i = 0; i < 20; ++i) coins += "," + Rock("coin" + std::to_string(i), "Coin", 0, 1.2f + 0.3f * static_cast<float>(i), 0.05f, 0.06f);
    UseMode(GameMode::Gold); // the hero stands and lets the gold come to it
    Build(Prefab("Hero", "hero", 0, STAND) + coins);
    Run(6.0f);
    // Twenty coins fall but the count stops at sixteen. The last one staying active shows that
    // coins arriving after the win are not collected either.
    EXPECT_EQ(hero()->totalCoin, 16);
    EXPECT_EQ(map->finishCalls, 1);
    EXPECT_EQ(Anim(), "win");
    EXPECT_TRUE(Object("coin19")->activeSelf()) << "coins after the win stay where they are";
}

// ---------------------------------------------------------------- the sword

struct WallCase {
    const char* name;
    // Whether a sword lies on the floor between the hero and the wall, not whether the hero starts
    // out with one.
    bool sword;
};
class HeroLavaWall : public HeroStage, public testing::WithParamInterface<WallCase> {};

TEST_P(HeroLavaWall, WithASwordTheHeroBreaksTheLavaWallElseItBurns)
{
    // The levels' own lava wall, standing on the floor.
    const std::string wall = Prefab("mechanisms/LavaWall", "wall", 1.6f, 0.9f);
    WithSoundAndEffects();
    // The sword lies at x = -0.3, on the way from the hero at -1.5 to the wall at 1.6, so the hero
    // has to pick it up by walking over it before it meets the lava.
    Build(Prefab("Hero", "hero", -1.5f, STAND) + "," + wall + (GetParam().sword ? "," + Prefab("Sword", "sword", -0.3f, 0.06f) : ""));
    Run(6.0f);
    if (GetParam().sword) {
        EXPECT_TRUE(hero()->isCarryingSword);
        EXPECT_FALSE(Object("sword")->activeSelf()) << "a picked-up sword leaves the floor";
        EXPECT_FALSE(Object("wall")->activeSelf()) << "the wall is broken";
        // There is no princess or chest here, so the win comes from breaking the wall.
        EXPECT_EQ(map->finishCalls, 1);
        EXPECT_EQ(map->loseCalls, 0);
        EXPECT_FALSE(hero()->isDead);
        EXPECT_EQ(Anim(), "win_sword");
        // Only the sword the hero carries shows in its hand.
        std::set<std::string> drawn;
        // Gathers the distinct sprites of the parts being drawn; a set is enough because the
        // checks ask only whether a sprite appears at all. isSword2 selects the look, and exactly
        // one of the two swords may be among them.
        for (const auto& p : hero()->anim->Parts()) drawn.insert(*p.sprite);
        EXPECT_EQ(drawn.count("actors/sword"), hero()->isSword2 ? 0u : 1u);
        EXPECT_EQ(drawn.count("actors/sword2"), hero()->isSword2 ? 1u : 0u);
    } else {
        EXPECT_TRUE(hero()->isDead);
        // The wall outlasts an unarmed hero; it goes away only when a sword breaks it.
        EXPECT_TRUE(Object("wall")->activeSelf());
        EXPECT_EQ(map->finishCalls, 0);
        EXPECT_EQ(map->loseCalls, 1);
    }
}
INSTANTIATE_TEST_SUITE_P(Actors, HeroLavaWall, testing::Values(WallCase{"Armed", true}, WallCase{"Unarmed", false}),
                         [](const auto& i) { return std::string(i.param.name); });

struct FightCase {
    const char* name;
    bool sword;
};
class HeroFight : public HeroStage, public testing::WithParamInterface<FightCase> {};

TEST_P(HeroFight, AnArmedHeroStrikesBackAnUnarmedOneFalls)
{
    UseMode(GameMode::Gold); // no targets to run to
    // The goblin's box is 0.6 high with its centre at 0.3, so it stands exactly on the floor. It
    // is placed to the right, which is what the facing check below relies on.
    Build(Prefab("Hero", "hero", 0, STAND) + R"(, {"name": "goblin", "position": [0.8, 0.3], "components": [
        {"$type": "Body2D"}, {"$type": "BoxCollider2D", "size": [0.4, 0.6]}, {"$type": "Attacker"}]})");
    Run(0.2f);
    // Armed directly through the flag, so the outcome does not depend on a pickup. The short run
    // before it lets both characters start first.
    hero()->isCarryingSword = GetParam().sword;
    auto* goblin = Get<Attacker>("goblin");
    const double attacked = scene->clock().time;
    // Control goes round: the hero is attacked through Kill, and an armed hero answers by calling
    // Kill on the goblin, where Attacker notes the time.
    hero()->Kill(goblin);
    EXPECT_TRUE(actors::FacesRight(hero()->node())) << "the hero turns to its attacker";
    Run(2.0f);
    if (GetParam().sword) {
        EXPECT_FALSE(hero()->isDead);
        EXPECT_EQ(goblin->killed, 1);
        // The blow is not immediate. It lands 0.8 s after the attack, give or take 0.05 s, so a
        // change to the timing of the strike shows up here.
        EXPECT_NEAR(goblin->killedAt - attacked, 0.8, 0.05);
        // The strike has to end cleanly: after two seconds the hero is active again and no longer
        // slaying, so it could go on playing.
        EXPECT_TRUE(hero()->isActive);
        EXPECT_FALSE(hero()->isSlaying);
    } else {
        EXPECT_TRUE(hero()->isDead);
        EXPECT_EQ(goblin->killed, 0);
        EXPECT_EQ(map->loseCalls, 1);
    }
}
INSTANTIATE_TEST_SUITE_P(Actors, HeroFight, testing::Values(FightCase{"Armed", true}, FightCase{"Unarmed", false}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- seeing and moving

struct SightCase {
    const char* name;
    GameMode mode;
    bool wallBetween;
    // Expected result after three seconds; it needs both a mode in which the hero looks for goals
    // and a clear line to the princess.
    bool sees;
};
class HeroSight : public HeroStage, public testing::WithParamInterface<SightCase> {};

TEST_P(HeroSight, TheHeroLooksAroundAfterASecondExceptInTreasureMode)
{
    UseMode(GetParam().mode);
    // A plain collider without a tag, reaching from the floor to a height of 2 at x = 0, halfway
    // between the two. It stands well above the hero's top at 0.93.
    const std::string wall = R"(, {"name": "screen", "position": [0, 1], "components": [{"$type": "BoxCollider2D", "size": [0.2, 2]}]})";
    Build(Prefab("Hero", "hero", -1.2f, STAND) + "," + Prefab("Princess", "princess", 1.2f, STAND) +
          (GetParam().wallBetween ? wall : ""));
    // The two runs straddle the first look: nothing at 0.9 s, then the answer at 3.0 s in total.
    Run(0.9f);
    EXPECT_FALSE(hero()->HasTarget()) << "no look before the first second";
    Run(2.1f);
    EXPECT_EQ(hero()->HasTarget(), GetParam().sees);
    if (GetParam().sees) {
        // Target() yields a node, so the address is compared: it must be the princess's own node
        // and not merely some target.
        EXPECT_EQ(hero()->Target(), &Object("princess")->node());
    }
}
INSTANTIATE_TEST_SUITE_P(Actors, HeroSight,
                         testing::Values(SightCase{"Main", GameMode::Block, false, true},
                                         SightCase{"Treasure", GameMode::Gold, false, false},
                                         SightCase{"BehindAWall", GameMode::Block, true, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// A pull pin hangs ring down between the seeker and its goal, its bar clear above the seeker's
// head: only the pin's invisible touch area (reaching 0.65 below the ring end of the bar, down to
// 0.35 above the floor) lies across every line from the seeker's eyes to the goal. Sight goes
// through it as through air; the bar itself, stood on the floor, hides the goal.
struct TouchAreaCase {
    const char* name;
    std::string seeker; // named "seeker", left of the pin
    std::string goal;   // right of the pin
    std::string pin;
    // Both are 0 when the seeker is expected to stay put; the test then checks that it has not
    // moved instead of that it has arrived.
    int finishes, loses; // the verdict once the seeker has had its chance
};
class SightPastPins : public HeroStage, public testing::WithParamInterface<TouchAreaCase> {};

TEST_P(SightPastPins, AnInvisibleTouchAreaNeverHidesAGoal)
{
    const TouchAreaCase& c = GetParam();
    Build(c.seeker + "," + c.goal + "," + c.pin);
    // The result is deliberately not asserted, because the case with the bar in the way reaches no
    // verdict and uses up the full eight seconds.
    RunUntil([&] { return map->finishCalls + map->loseCalls > 0; }, 8);
    Run(0.5f);
    EXPECT_EQ(map->finishCalls, c.finishes);
    EXPECT_EQ(map->loseCalls, c.loses);
    // Read from the object itself, since the seeker may be a goblin. It starts at -1.5 with the
    // pin at -0.6: beyond 0.3 it has passed under the pin, and below -1.2 it has barely moved.
    const float x = Object("seeker")->GetComponent<Body2D>()->Position().x;
    if (c.finishes + c.loses > 0) {
        EXPECT_GT(x, 0.3f) << "the seeker walked under the pin to its goal";
    } else {
        EXPECT_LT(x, -1.2f) << "the seeker never set off";
    }
}
INSTANTIATE_TEST_SUITE_P(
    Actors, SightPastPins,
    testing::Values(
        TouchAreaCase{"HeroReachesThePrincess", ActorStage::Prefab("Hero", "seeker", -1.5f, STAND),
                      ActorStage::Prefab("Princess", "goal", 1.2f, STAND), ActorStage::Prefab("Pin", "pin", -0.6f, 2.2f, R"("rotation": 180)"),
                      1, 0},
        TouchAreaCase{"GoldGoblinReachesTheChest", ActorStage::Prefab("GoldGoblin", "seeker", -1.5f, 0.41f),
                      ActorStage::Prefab("TreasureChest", "goal", 1.0f, 0.27f),
                      ActorStage::Prefab("Pin", "pin", -0.6f, 2.2f, R"("rotation": 180)"), 0, 1},
        TouchAreaCase{"TheBarItselfHidesThePrincess", ActorStage::Prefab("Hero", "seeker", -1.5f, STAND),
                      ActorStage::Prefab("Princess", "goal", 1.2f, STAND), ActorStage::Prefab("Pin", "pin", -0.6f, 1.3f), 0, 0}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(HeroStage, AStuckHeroHopsOverALowStepToReachThePrincess)
{
    // The step spans x from -0.15 to 0.15 and rises from the floor to 0.24, low enough to hop over
    // but too high to walk through.
    const std::string step = R"({"name": "step", "tag": "Ground", "position": [0, 0.12], "components": [{"$type": "BoxCollider2D", "size": [0.3, 0.24]}]})";
    Build(Prefab("Hero", "hero", -1.5f, STAND) + "," + step + "," + Prefab("Princess", "princess", 1.5f, STAND));
    ASSERT_TRUE(RunUntil([&] { return map->finishCalls > 0; }, 8));
    // Past the step's right edge at 0.15, so the win cannot have come from the near side.
    EXPECT_GT(hero()->GetRB()->Position().x, 0.3f);
}

TEST_F(HeroStage, AFallPlaysInTheAirThenLandsAndStands)
{
    UseMode(GameMode::Gold);
    Build(Prefab("Hero", "hero", 0, 4.0f));
    std::vector<std::string> seen;
    bool fellFast = false;
    for (int i = 0; i < 150; ++i) {
        // Steps single frames, 150 of them or 2.5 s, because Run would hide the animations that
        // come and go within it.
        scene->Frame(1.0f / 60);
        if (hero()->IsFalling()) fellFast = true;
        // Records changes only, so a long animation takes one entry however many frames it lasts.
        // The empty test must come first, since back() on an empty vector is undefined.
        if (seen.empty() || seen.back() != Anim()) seen.push_back(Anim());
    }
    EXPECT_TRUE(fellFast);
    EXPECT_FALSE(hero()->IsFalling());
    // The order is the point: the hero starts in "idle", switches to the air animation, plays the
    // landing and returns to "idle". An extra or missing step fails the comparison.
    const std::vector<std::string> expected{"idle", "falldown_air", "falldown", "idle"};
    EXPECT_EQ(seen, expected);
}

struct PathCase {
    const char* name;
    bool waypoint;
};
class HeroPath : public HeroStage, public testing::WithParamInterface<PathCase> {};

TEST_P(HeroPath, TheHeroWalksItsPathAndStopsAtTheEnd)
{
    UseMode(GameMode::Gold);
    const std::string path = R"(, {"name": "path", "children": [{"name": "p0", "position": [-0.5, 0.47]}, {"name": "p1", "position": [1.5, 0.47]}]})";
    // The waypoint field refers to the path object by name. The path has its points at x = -0.5
    // and 1.5, both to the right of the hero's start at -2.
    Build(Prefab("Hero", "hero", -2.0f, STAND, GetParam().waypoint ? R"("components": [{"$type": "Hero", "waypoint": "path"}])" : "") +
          (GetParam().waypoint ? path : ""));
    Run(0.1f);
    hero()->FollowPoint();
    Run(2.6f);
    if (GetParam().waypoint) {
        const int reached = hero()->PathIndex();
        EXPECT_EQ(reached, 1) << "at the first point after two seconds";
        // Were the index reset here, the hero would head for the first point again and lose its
        // progress.
        hero()->FollowPoint(); // a second call keeps the progress
        EXPECT_EQ(hero()->PathIndex(), reached);
        Run(4.0f);
        EXPECT_FALSE(hero()->IsFollowingPath());
        // The wide margin allows the hero to stop somewhat short of or past the last point.
        EXPECT_NEAR(hero()->GetRB()->Position().x, 1.5f, 0.45f);
        EXPECT_EQ(Anim(), "idle");
    } else {
        // Without a path it walks to its point (the origin) and cheers there.
        Run(2.0f);
        EXPECT_FALSE(hero()->IsFollowingPath());
        // The distance includes height: the hero's middle rests about 0.47 above the origin, so
        // 1.15 allows roughly 1.05 sideways. It set out from 2 away, so it must have walked.
        EXPECT_LT(Distance(hero()->GetRB()->Position(), Vec2(0, 0)), 1.15f);
        EXPECT_EQ(Anim(), "win");
    }
}
INSTANTIATE_TEST_SUITE_P(Actors, HeroPath, testing::Values(PathCase{"Waypoints", true}, PathCase{"ToAPoint", false}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- the landing thud

TEST_F(HeroStage, OnlyAHardLandingAtTheFeetThuds)
{
    Build(Prefab("Hero", "hero", 0, STAND) + "," + Rock("ground", "Ground", 3, 0.15f, 1));
    Run(1.0f);
    const float y = hero()->GetRB()->Position().y;
    // Each failing case breaks one condition: 8.99 is just too soft while 9.0 counts, a contact
    // 0.1 above the middle is not at the feet, and a contact with zero points must be ignored
    // although its first point still holds 12.
    const struct { float impulse, at; int points; bool thuds; } cases[] = {
        {9.0f, -0.4f, 1, true}, {8.99f, -0.4f, 1, false}, {12.0f, 0.1f, 1, false}, {12.0f, -0.4f, 0, false}};
    for (const auto& c : cases) {
        Run(0.7f); // past any earlier thud's pause
        ASSERT_TRUE(hero()->CanPlayLandingSound());
        Contact2D touch = Touch(*Object("ground"), {0, y + c.at}, c.impulse);
        touch.pointCount = c.points;
        hero()->CheckGround(&touch);
        // The thud is detected through its side effect: playing it starts a pause in which
        // CanPlayLandingSound() is false. The assertion above ensures that no earlier pause is
        // mistaken for it.
        EXPECT_EQ(!hero()->CanPlayLandingSound(), c.thuds) << c.impulse << " at " << c.at;
    }
    // Two hard landings 0.3 s apart thud once; a third 0.7 s after the first thuds again.
    Run(0.7f);
    Contact2D hard = Touch(*Object("ground"), {0, y - 0.4f}, 20);
    hero()->CheckGround(&hard);
    // Together the two checks place the length of the pause between 0.3 s and 0.7 s.
    Run(0.3f);
    EXPECT_FALSE(hero()->CanPlayLandingSound());
    Run(0.4f);
    EXPECT_TRUE(hero()->CanPlayLandingSound());
}

} // namespace

namespace {
// ---------------------------------------------------------------- every death, by what touches the hero

struct CauseCase {
    const char* name;
    const char* tag;  // what touches the hero ("lava" for a lava droplet)
    // Also selects the callback the test calls: OnTriggerEnter for a trigger, OnContactBegin for a
    // solid touch.
    bool trigger;     // it is a trigger the hero walks into
    int sword;        // 0 none, 1 or 2: the look it carries
    bool won;         // the hero has already won
    // Never null, since the test reads its first character to tell a death from survival.
    const char* anim; // the death it dies, or "" when it lives
};
class HeroCause : public HeroStage, public testing::WithParamInterface<CauseCase> {};

TEST_P(HeroCause, EachCauseKillsWithItsOwnDeathAndTheSwordShows)
{
    const CauseCase& c = GetParam();
    UseMode(GameMode::Gold);
    // The object is built at x = 3, away from the hero, and the touch is then delivered by hand,
    // so neither falling nor walking affects the result.
    const std::string thing = std::string(c.tag) == "lava"
                                  ? Droplet("thing", 3, 0.1f, true)
                                  : R"({"name": "thing", "tag": ")" + std::string(c.tag) + R"(", "position": [3, 0.3], "components": [
                                        {"$type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": )" + (c.trigger ? "true" : "false") + "}]}";
    Build(Prefab("Hero", "hero", 0, STAND) + "," + thing);
    Run(0.3f);
    hero()->isCarryingSword = c.sword != 0;
    hero()->isSword2 = c.sword == 2;
    // Marks the hero as having won without playing a win; 25 is the total a reached goal leaves
    // behind.
    if (c.won) hero()->totalCoin = 25;
    SceneObject& other = *Object("thing");
    // The solid touch uses an impulse of 0.1 at the hero's middle, far below the crush limit, so a
    // death can come only from what the object is.
    if (c.trigger) hero()->OnTriggerEnter(*other.GetComponent<Collider2D>());
    else hero()->OnContactBegin(Touch(other, hero()->GetRB()->Position(), 0.1f));
    const bool dies = *c.anim != '\0';
    // Checked without running another frame: the death, the lost level and the animation must all
    // follow within the callback itself.
    EXPECT_EQ(hero()->isDead, dies);
    EXPECT_EQ(map->loseCalls, dies ? 1 : 0);
    if (dies) {
        EXPECT_EQ(Anim(), c.anim);
    }
}
// The sword look adds "_sword" or "_sword2" to the death's name. After a win, lava and magma spare
// the hero but a saw still kills it.
INSTANTIATE_TEST_SUITE_P(Actors, HeroCause,
                         testing::Values(CauseCase{"Saw", "Saw", false, 0, false, "gethit"},
                                         CauseCase{"SawTrigger", "Saw", true, 0, false, "gethit"},
                                         CauseCase{"MagmaTrigger", "Magma", true, 1, false, "gethit_sword"},
                                         CauseCase{"ToxicCloud", "ToxicCloud", false, 0, false, "gethit_poison"},
                                         CauseCase{"FrostCloudArmed", "FrostCloud", false, 2, false, "die_cold_sword2"},
                                         CauseCase{"Lava", "lava", false, 0, false, "gethit"},
                                         CauseCase{"LavaAfterTheWin", "lava", false, 0, true, ""},
                                         CauseCase{"SawAfterTheWin", "Saw", false, 0, true, "gethit"},
                                         CauseCase{"MagmaAfterTheWin", "Magma", true, 0, true, ""},
                                         CauseCase{"LavaWallUnarmed", "Lavawall", false, 0, false, "gethit"}),
                         [](const auto& i) { return std::string(i.param.name); });
} // namespace

namespace {
// ---------------------------------------------------------------- one touch, by what and how hard

enum class Outcome { Dies, Wins, PicksUp, Nothing };
struct TouchCase {
    const char* name;
    const char* prefab; // what touches the hero
    GameMode mode;
    float impulse, above; // on the first (and largest) contact point, above the hero's middle
    Outcome outcome;
};
class HeroTouch : public HeroStage, public testing::WithParamInterface<TouchCase> {};

TEST_P(HeroTouch, WhatTouchesTheHeroAndHowHardDecidesWhatHappens)
{
    const TouchCase& c = GetParam();
    UseMode(c.mode);
    Build(Prefab("Hero", "hero", 0, STAND) + "," + Prefab(c.prefab, "thing", 3, 0.3f));
    Run(0.3f);
    // Called directly with the case's height and impulse, so the result rests on these numbers and
    // the mode, not on how a real fall would turn out.
    hero()->OnContactBegin(Touch(*Object("thing"), hero()->GetRB()->Position() + Vec2(0, c.above), c.impulse));
    Run(0.5f);
    // Every outcome is checked in every case, so a hero that both wins and dies would fail, and
    // Nothing means that none of the three happened.
    EXPECT_EQ(hero()->isDead, c.outcome == Outcome::Dies);
    EXPECT_EQ(map->finishCalls, c.outcome == Outcome::Wins ? 1 : 0);
    EXPECT_EQ(hero()->isCarryingSword, c.outcome == Outcome::PicksUp) << "a hero killed by a sword does not pick it up";
    if (c.outcome == Outcome::PicksUp) {
        EXPECT_FALSE(Object("thing")->activeSelf());
    }
}
INSTANTIATE_TEST_SUITE_P(
    Actors, HeroTouch,
    testing::Values(TouchCase{"ChestLandsOnTheHero", "TreasureChest", GameMode::Block, 5.0f, 0.41f, Outcome::Dies},
                    TouchCase{"ChestLandsInTowerMode", "TreasureChest", GameMode::Tower, 5.0f, 0.41f, Outcome::Wins},
                    TouchCase{"ChestTouchedGently", "TreasureChest", GameMode::Block, 4.9f, 0.41f, Outcome::Wins},
                    TouchCase{"ChestInTreasureMode", "TreasureChest", GameMode::Gold, 0.1f, 0.0f, Outcome::Nothing},
                    TouchCase{"SwordOnTheHead", "Sword", GameMode::Gold, 2.5f, 0.45f, Outcome::Dies},
                    TouchCase{"SwordFromTheSide", "Sword", GameMode::Gold, 2.5f, 0.2f, Outcome::PicksUp},
                    TouchCase{"SwordDroppedSoftly", "Sword", GameMode::Gold, 1.0f, 0.45f, Outcome::PicksUp}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(HeroStage, CoinsAfterTheLevelIsDecidedAreCountedAndHiddenButDoNotWin)
{
    std::string coins;
    for (int i = 0; i < 17; ++i) coins += "," + Rock("coin" + std::to_string(i), "Coin", 3, 0.1f, 0.05f, 0.06f);
    UseMode(GameMode::Gold);
    Build(Prefab("Hero", "hero", 0, STAND) + coins);
    Run(0.2f);
    // Must be set before the coins are handed over, or the sixteenth would win the level as it
    // does in the falling-coin test.
    GameController::Instance->isLevelDone = true; // lost a moment ago
    // coin0 to coin15 bring the total to 16; coin16 then meets a hero that already counts as
    // having won and changes nothing.
    for (int i = 0; i < 17; ++i) hero()->OnContactBegin(Touch(*Object("coin" + std::to_string(i)), {0, 0}, 0.1f));
    EXPECT_EQ(hero()->totalCoin, 16) << "the 17th is ignored: the hero counts as having won";
    EXPECT_FALSE(Object("coin0")->activeSelf());
    EXPECT_EQ(map->finishCalls, 0);
}
} // namespace

namespace {
// ---------------------------------------------------------------- how far down (and up) the hero sees

struct ViewCase {
    const char* name;
    // Also decides whether a ledge is built: at 0 the hero simply stands on the stage's floor.
    float heroY;        // the floor under the hero: a ledge at this height (0: the floor)
    float x, y;         // where the princess's feet are
    bool sees;
};
class HeroView : public HeroStage, public testing::WithParamInterface<ViewCase> {};

TEST_P(HeroView, TheHeroSeesFromLevelDownToSixtyDegreesBelow)
{
    const ViewCase& c = GetParam();
    // top is the surface to stand on. The box is 0.2 thick, so its centre lies 0.1 lower: a top of
    // 2.0 gives a centre of 1.9.
    const auto ledge = [](const char* name, float x, float top) {
        return R"({"name": ")" + std::string(name) + R"(", "tag": "Ground", "position": [)" + std::to_string(x) + ", " +
               std::to_string(top - 0.1f) + R"(], "components": [{"$type": "BoxCollider2D", "size": [0.6, 0.2]}]})";
    };
    std::string objects = Prefab("Hero", "hero", 0, c.heroY + STAND) + "," + Prefab("Princess", "princess", c.x, c.y + STAND);
    if (c.heroY > 0) objects += "," + ledge("hero ledge", 0, c.heroY);
    if (c.y > 0) objects += "," + ledge("princess ledge", c.x, c.y);
    Build(objects);
    Run(4.0f);
    // Either sign counts as having seen her, because a hero that has already reached the princess
    // within the four seconds may no longer hold a target.
    EXPECT_EQ(hero()->HasTarget() || map->finishCalls > 0, c.sees);
}
// Measured between matching points of the two figures, a drop of 2.0 over 3.0 is about 34 degrees
// and over 0.6 about 73, one on each side of the sixty-degree limit. In the last case she stands
// 1.6 higher, and the hero does not look up.
INSTANTIATE_TEST_SUITE_P(Actors, HeroView,
                         testing::Values(ViewCase{"FortyDegreesBelow", 2.0f, 3.0f, 0, true},
                                         ViewCase{"EightyDegreesBelow", 2.0f, 0.6f, 0, false},
                                         ViewCase{"Level", 0, 2.5f, 0, true},
                                         ViewCase{"AboveTheHead", 0, 2.0f, 1.6f, false}),
                         [](const auto& i) { return std::string(i.param.name); });
} // namespace
