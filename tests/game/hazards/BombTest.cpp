// A bomb goes off on a hard knock or at a weighing chest's mouth, and its
// blast kills, breaks walls, sweeps gold away and throws what is loose.
#include <gtest/gtest.h>

#include "engine/physics/Body2D.h"
#include "game/actors/Character.h"
#include "game/actors/Princess.h"
#include "game/hazards/Bomb.h"
#include "game/actors/ActorStage.h"
#include "support/SoundLog.h"

using namespace qm;
using qm::test::ActorStage;

namespace {
// Each helper returns the JSON of one object, and the tests join these with commas for Build. The
// names "bomb" and "wall" are the ones the tests look up later.
std::string BombAt(float x, float y) { return ActorStage::Prefab("mechanisms/Bomb", "bomb", x, y); }
std::string Wall(float x) { return ActorStage::Prefab("mechanisms/BrokenWall", "wall", x, 0.8f); }
} // namespace

// The bomb falls from 2.5 to its resting height of about 0.22, and the wall and the princess stand
// on either side within reach.
TEST_F(ActorStage, ADroppedBombBlowsTheWallOpenAndKillsThePrincessBesideIt)
{
    WithSoundAndEffects();
    Build(BombAt(0, 2.5f) + "," + Wall(0.45f) + "," + Prefab("Princess", "princess", -0.7f, 0));
    test::SoundLog sounds;
    auto* bomb = Get<Bomb>("bomb");
    auto* princess = Get<Princess>("princess");
    ASSERT_TRUE(bomb && princess);
    // An inactive bomb is the sign that it has gone off, so the waits below count from the blast.
    ASSERT_TRUE(RunUntil([&] { return !Object("bomb")->activeSelf(); }, 3.0f)) << "a fall of 2.3 lands at about 6.7 > 4.5";
    Run(0.1f);
    EXPECT_FALSE(Object("wall")->activeSelf()) << "the wall in reach breaks";
    // With the 0.1 s above this makes 0.8 s, enough for her delayed fall.
    Run(0.7f); // she falls 0.6 s after the blast reaches her
    EXPECT_TRUE(princess->isDead);
    EXPECT_EQ(map->loseCalls, 1);
    EXPECT_EQ(sounds.CountPrefix("bomb/explode_"), 1);
    EXPECT_EQ(sounds.CountPrefix("crashwall/"), 1) << "one wall sound however many rays meet walls";
}

TEST_F(ActorStage, AGentleLandingOnlyKnocksOnceASecondAndABlastOutOfReachTouchesNothing)
{
    WithSoundAndEffects();
    // Dropped from 0.5: it lands at about 3 (a knock, below the 4.5 that sets it off).
    Build(BombAt(0, 0.72f) + "," + Prefab("Princess", "princess", -2.5f, 0));
    test::SoundLog sounds;
    // The fall takes about 0.3 s, so the bomb then lies on the floor for over a second, and
    // resting there must not knock again.
    Run(1.5f);
    auto* bomb = Get<Bomb>("bomb");
    EXPECT_FALSE(bomb->IsArmed());
    EXPECT_EQ(sounds.CountPrefix("bomb/knock"), 1);
    // A direct call sets it off whatever the speed of its landing.
    bomb->Explode();
    Run(0.1f);
    EXPECT_FALSE(Object("bomb")->activeSelf());
    EXPECT_FALSE(Get<Princess>("princess")->isDead) << "2.5 away, out of reach";
    EXPECT_EQ(sounds.CountPrefix("bomb/explode_"), 1);
    EXPECT_EQ(sounds.CountPrefix("crashwall/"), 0);
}

TEST_F(ActorStage, TheBlastSweepsCoinsAwayAndThrowsLooseBodiesOutwards)
{
    Build(BombAt(0, 0.22f) + "," + Rock("coin", "Coin", 0.6f, 0.12f, 0.1f, 0.1f) + "," +
          Rock("crate", "Untagged", -0.6f, 0.12f, 0.5f, 0.1f));
    // Lets everything settle, so the speed measured later comes from the blast alone.
    Run(0.5f);
    Get<Bomb>("bomb")->Explode();
    // Read soon after the blast, before friction can slow the crate. It lies to the left, so
    // outwards is negative x.
    Run(0.05f);
    EXPECT_FALSE(Object("coin")->activeSelf());
    EXPECT_LT(Get<Body2D>("crate")->Velocity().x, -1.0f) << "pushed away from the blast";
}

// The bomb starts at its resting height, already overlapping the mouth, so no hard landing can be
// the cause. The mouth is a solid collider, not a trigger.
TEST_F(ActorStage, TouchingAWeighingChestsMouthSetsABombOffEvenAtRest)
{
    Build(BombAt(0, 0.22f) + R"(, {"name": "mouth", "tag": "ChestCheckPoint", "position": [0, 0.22],
        "components": [{"$type": "BoxCollider2D", "size": [0.6, 0.6], "isTrigger": false}]})");
    ASSERT_TRUE(RunUntil([&] { return !Object("bomb")->activeSelf(); }, 1.0f));
}

// At 0.75 the goblin is in reach, unlike the princess at 2.5 in the test above.
TEST_F(ActorStage, ABlastInReachKillsAGoblinAndAnEnemyDeathIsReportedToTheMap)
{
    Build(BombAt(0, 0.22f) + "," + Prefab("Goblin", "goblin", 0.75f, 0.42f));
    Run(0.3f);
    Get<Bomb>("bomb")->Explode();
    Run(0.5f);
    auto* goblin = Get<Character>("goblin");
    ASSERT_TRUE(goblin);
    EXPECT_TRUE(goblin->isDead);
    // The map may be asked more than once, so only a minimum is required.
    EXPECT_GE(map->checkCalls, 1) << "an enemy's death asks the map whether every enemy is dead";
}
