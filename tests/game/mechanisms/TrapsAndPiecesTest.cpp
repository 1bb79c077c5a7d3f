// The traps and pieces of the gold levels as a player meets them, in the real
// game scene on small levels: a bear trap snaps once, on the first living actor;
// spikes kill everyone who touches them until a switch retracts them; a rock
// block crushes what it lands on and sleeps while it lies far below the view;
// ore turns into coins at the first touch of one; and once the chest has
// counted 87 pieces, every piece it counts vanishes at its next touch of a coin.
#include <gtest/gtest.h>

#include "GoldPlay.h"
#include "engine/physics/Body2D.h"
#include "game/actors/Character.h"
#include "game/core/CameraShake.h"
#include "game/hazards/BearTrap.h"
#include "game/hazards/SpikeTrap.h"
#include "game/liquid/Gold.h"
#include "game/liquid/GoldSpawner.h"
#include "game/liquid/RockBlock.h"
#include "game/liquid/RockSpawner.h"
#include "game/maps/GoldMap.h"
#include "game/mechanisms/WeightChest.h"

using namespace qm;
using Json = nlohmann::json;

namespace {

Json At(const std::string& prefab, const std::string& name, float x, float y)
{
    return {{"template", prefab}, {"name", name}, {"position", {x, y}}};
}

// Goblins stand still and look: with no hero, princess or spider in the level they never move.
constexpr float GOBLIN_Y = -2.44f;
// The rock pool lends lumps of ore as its type 4.
constexpr int ORE = 4;

} // namespace

class TrapPlay : public GoldPlay {
protected:
    Character* Actor(const std::string& name) const { return Live(name)->GetComponent<Character>(); }

    /// Lifts the actor `name` to (x, y), at rest: from there it falls under physics.
    void DropFrom(const std::string& name, float x, float y)
    {
        Body2D* b = Actor(name)->GetRB();
        b->SetPosition({x, y});
        b->SetVelocity({});
    }

    float JawAngle() const { return Live("trap")->node().GetChild(1)->LocalRotation(); }
};

TEST_F(TrapPlay, ABearTrapSnapsOnceOnTheFirstLivingActorThatStepsIn)
{
    Play(GameMode::Block,
         Json::array({At("prefabs/hazards/BearTrap", "trap", 0, FLOOR_TOP), At("prefabs/Goblin", "dead one", -1.8f, GOBLIN_Y),
                      At("prefabs/Goblin", "first", 1.2f, GOBLIN_Y), At("prefabs/Goblin", "second", 2.0f, GOBLIN_Y),
                      At("prefabs/Goblin", "far", -2.3f, GOBLIN_Y)}),
         Json::array(), "WaterLevelMap");
    RunSeconds(1.2f);
    // A dead goblin falls into the open trap: it stays open.
    Actor("dead one")->Kill(Vec3{-1.8f, GOBLIN_Y, 0});
    RunSeconds(0.5f);
    ASSERT_TRUE(Actor("dead one")->isDead);
    DropFrom("dead one", 0, -1.6f);
    RunSeconds(1.0f);
    auto* trap = Live("trap")->GetComponent<BearTrap>();
    EXPECT_FALSE(trap->IsActivated()) << "the dead do not set it off";
    EXPECT_NEAR(JawAngle(), 0, 0.01f);
    DropFrom("dead one", -1.2f, -2.0f); // out of the way

    // The first living one is caught: the jaws close within seven frames and it dies.
    DropFrom("first", 0, -1.6f);
    RunSeconds(1.0f);
    EXPECT_TRUE(trap->IsActivated());
    EXPECT_GE(JawAngle(), BearTrap::CLOSED);
    EXPECT_TRUE(Actor("first")->isDead);
    EXPECT_EQ(Verdict(), 0) << "one goblin of the level is still alive";

    // The second steps into the shut trap and lives.
    DropFrom("first", -1.0f, -2.0f);
    DropFrom("second", 0, -1.6f);
    RunSeconds(1.5f);
    EXPECT_FALSE(Actor("second")->isDead) << "the trap goes off once";
    EXPECT_FALSE(Actor("far")->isDead);
}

TEST_F(TrapPlay, SpikesKillEveryoneWhoTouchesThemUntilASwitchRetractsThem)
{
    Json sw = At("prefabs/mechanisms/Switch", "switch", -1.8f, FLOOR_TOP);
    sw["components"] = {{{"$type", "Level"}, {"objs", {"../spikes"}}}};
    Json rock = At("prefabs/gold/RockBlock", "rock", -1.8f, 2.0f);
    rock["scale"] = {0.4, 0.4};
    Play(GameMode::Block,
         Json::array({At("prefabs/hazards/SpikeTrap", "spikes", 0.6f, FLOOR_TOP), At("prefabs/Goblin", "first", 1.4f, GOBLIN_Y),
                      At("prefabs/Goblin", "second", 1.9f, GOBLIN_Y), At("prefabs/Goblin", "after", 2.4f, GOBLIN_Y), sw, rock,
                      At("prefabs/Goblin", "watcher", -2.4f, GOBLIN_Y)}),
         Json::array({Wall("rock shelf", -1.8f, 1.3f, 0.8f, 0.2f)}), "WaterLevelMap");
    const float up = Live("spikes")->node().LocalPosition().y;
    RunSeconds(1.2f);
    // Two in a row: each one that touches the spikes dies.
    DropFrom("first", 0.6f, -1.8f);
    RunSeconds(0.8f);
    EXPECT_TRUE(Actor("first")->isDead);
    DropFrom("first", -0.5f, -2.0f);
    DropFrom("second", 0.6f, -1.8f);
    RunSeconds(0.8f);
    EXPECT_TRUE(Actor("second")->isDead);
    DropFrom("second", -1.0f, -2.0f);

    // A rock pushed off its shelf fires the switch; 0.4 s later the spikes sink by their height.
    Live("rock")->GetComponent<Body2D>()->SetPosition({-1.8f, 0.6f});
    RunSeconds(2.5f);
    EXPECT_NEAR(Live("spikes")->node().LocalPosition().y, up - 0.5f, 0.03f) << "the prefab's spikes retract by 0.5";
    // Now an actor walks over the spikes' place unharmed.
    DropFrom("after", 0.6f, -1.8f);
    RunSeconds(1.5f);
    EXPECT_FALSE(Actor("after")->isDead);
}

TEST_F(TrapPlay, ARetractingSpikeTrapSinksAtMostAStepAFrame)
{
    Play(GameMode::Block, Json::array({At("prefabs/hazards/SpikeTrap", "spikes", 0.6f, FLOOR_TOP), At("prefabs/Goblin", "g", -2, GOBLIN_Y)}),
         Json::array(), "WaterLevelMap");
    Node& n = Live("spikes")->node();
    const float up = n.LocalPosition().y;
    Live("spikes")->GetComponent<SpikeTrap>()->OnActive();
    // The first step is taken at once, then one a frame.
    float last = n.LocalPosition().y;
    EXPECT_NEAR(up - last, SpikeTrap::STEP, 1e-4f);
    int frames = 0;
    while (frames < 30) {
        RunFrames(1);
        ++frames;
        const float y = n.LocalPosition().y;
        EXPECT_LE(last - y, SpikeTrap::STEP + 1e-4f);
        last = y;
    }
    EXPECT_NEAR(last, up - 0.5f, 0.021f) << "it stops within 0.02 of its target";
}

TEST_F(TrapPlay, ARockBlockCrushesWhatItLandsOnAndSleepsFarBelowTheView)
{
    Json high = At("prefabs/gold/RockBlock", "high", -1.2f, 0.5f);
    high["scale"] = {0.5, 0.5};
    Json deep = At("prefabs/gold/RockBlock", "deep", 1.5f, -7.0f);
    deep["scale"] = {0.5, 0.5};
    Play(GameMode::Block, Json::array({high, deep, At("prefabs/Goblin", "under", -1.2f, GOBLIN_Y), At("prefabs/Goblin", "other", 2.3f, GOBLIN_Y)}),
         Json::array(), "WaterLevelMap");
    RunSeconds(0.2f);
    auto* rock = Live("high")->GetComponent<Body2D>();
    EXPECT_EQ(rock->bodyType(), BodyType2D::Dynamic) << "a rock within the view falls";
    RunSeconds(1.5f);
    EXPECT_TRUE(Actor("under")->isDead) << "the falling rock crushes the goblin";
    EXPECT_FALSE(Actor("other")->isDead);

    // The deep rock hangs in the air more than 5 below the camera rig: frozen, it does not fall.
    auto* deepRock = Live("deep")->GetComponent<Body2D>();
    EXPECT_EQ(deepRock->bodyType(), BodyType2D::Kinematic);
    EXPECT_NEAR(deepRock->Position().y, -7.0f, 0.001f);
    // The view comes down to it: it wakes and falls.
    Node& rig = CameraShake::Instance->node();
    rig.SetLocalPosition({0, -3.0f, 0});
    RunFrames(2);
    EXPECT_EQ(deepRock->bodyType(), BodyType2D::Dynamic);
    RunSeconds(0.5f);
    EXPECT_LT(deepRock->Position().y, -7.3f);
    // And the view going up again freezes it where it is, at rest.
    rig.SetLocalPosition({0, 4.0f, 0});
    RunFrames(2);
    EXPECT_EQ(deepRock->bodyType(), BodyType2D::Kinematic);
    const float frozen = deepRock->Position().y;
    EXPECT_EQ(deepRock->Velocity().y, 0.0f);
    RunSeconds(0.5f);
    EXPECT_NEAR(deepRock->Position().y, frozen, 0.001f);
}

TEST_F(TrapPlay, OreTurnsIntoOneCoinAtTheFirstTouchOfAPile)
{
    Json spot = At("prefabs/gold/GoldSpot", "GoalSpawner", 0, -2.3f);
    spot["components"] = {{{"$type", "GoldSpot"}, {"amount", 20}, {"from", 0}, {"to", 1}}};
    Json ore = At("prefabs/gold/OreHeap", "ore heap", 0, 0.5f);
    ore["components"] = {{{"$type", "RawGoldSpawner"}, {"amount", 6}}};
    // In a bin, so that every lump lands on the pile of coins.
    Play(GameMode::Block, Json::array({spot, ore, At("prefabs/Goblin", "g", -2.3f, GOBLIN_Y)}),
         Json::array({Wall("bin left", -0.7f, -2.0f, 0.2f, 1.7f), Wall("bin right", 0.7f, -2.0f, 0.2f, 1.7f)}), "WaterLevelMap");
    auto* pool = GoldSpawner::Instance;
    EXPECT_EQ(RockSpawner::Instance->InUse(ORE), 6);
    EXPECT_EQ(pool->InUse(0) + pool->InUse(1), 20);
    EXPECT_EQ(pool->InUse(2) + pool->InUse(3), 0);
    RunSeconds(3);
    // Each lump became exactly one coin of the ore's own looks (types 2 and 3), even where it met several.
    EXPECT_EQ(pool->InUse(2) + pool->InUse(3), 6);
    EXPECT_EQ(pool->InUse(0) + pool->InUse(1), 20) << "the coins it touched stay as they were";
    EXPECT_EQ(RockSpawner::Instance->InUse(ORE), 0) << "no lump of ore is left in play";
}

TEST_F(TrapPlay, FromThe87thPieceTheChestLetsEachCountedCoinVanishAtItsNextTouchOfACoin)
{
    // The chest has counted `before` pieces when twenty coins pour into it; those counted as the
    // 87th or later are full and vanish when they touch another coin.
    const struct { int before; int remainAtMost; int remainAtLeast; } cases[] = {{0, 20, 20}, {60, 20, 20}, {80, 8, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        Json spot = At("prefabs/gold/GoldSpot", "GoalSpawner", 0.8f, 0.2f);
        spot["components"] = {{{"$type", "GoldSpot"}, {"amount", 5}, {"from", 0}, {"to", 1}}}; // 20 in the treasure mode
        Json chest = At("prefabs/mechanisms/WeightChest", "chest", 0.8f, -2.78f);
        Play(GameMode::Gold, Json::array({spot, chest}));
        WeightChest* wc = dynamic_cast<GoldMap*>(Map())->chest.Get();
        wc->require = 1000; // the level is not won while the coins pour
        wc->count = c.before;
        RunSeconds(3);
        EXPECT_EQ(wc->count, c.before + 20) << "each coin is counted once";
        const int left = GoldSpawner::Instance->InUse(0) + GoldSpawner::Instance->InUse(1);
        EXPECT_LE(left, c.remainAtMost);
        EXPECT_GE(left, c.remainAtLeast);
        TearDown();
        SetUp();
    }
}
