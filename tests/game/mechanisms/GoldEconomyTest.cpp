// What a player sees of the gold economy and its mechanisms, in the real game
// scene on small levels: gold poured into the weighing chest fills it and wins
// at once; lava melts coins and the fourth lost coin loses; a saw grinds ore and
// kills the hero; a swipe across a rope cuts it and the weight it held falls and
// crushes; a gold goblin that reaches the gold loses the level.
#include <gtest/gtest.h>

#include "GoldPlay.h"
#include "engine/render/Label.h"
#include "game/actors/GoldGoblin.h"
#include "game/actors/Hero.h"
#include "game/core/GameController.h"
#include "game/hazards/SpikeTrap2.h"
#include "game/input/HandTut.h"
#include "game/liquid/Gold.h"
#include "game/liquid/GoldSpawner.h"
#include "game/liquid/RawGold.h"
#include "game/maps/GoldMap.h"
#include "game/mechanisms/Rope.h"
#include "game/mechanisms/SliceController.h"
#include "game/mechanisms/WeightChest.h"

using namespace qm;
using Json = nlohmann::json;

namespace {

// Gives a plain JSON object, so a caller can still add "components" or "active" before handing it
// to Play. The pair {x, y} stays an array because nlohmann makes an object only of pairs that
// begin with a string.
Json At(const std::string& prefab, const std::string& name, float x, float y)
{
    return {{"template", prefab}, {"name", name}, {"position", {x, y}}};
}

Json Spot(const std::string& name, float x, float y, int amount)
{
    Json s = At("prefabs/gold/GoldSpot", name, x, y);
    // The outermost braces make "components" an array of one object; with one pair fewer it would
    // be a bare object.
    s["components"] = {{{"$type", "GoldSpot"}, {"amount", amount}}};
    return s;
}

/// A rope of `links` links hanging from a hook at (x, top), holding the object named `load` (or nothing).
Json RopeWith(const std::string& name, float x, float top, int links, const std::string& load)
{
    constexpr float L = 0.25f;
    Json segs = Json::array();
    // Links are centred half a length below the hook and then one length apart: with L = 0.25,
    // link 0 sits at -0.125 and link 7 at -1.875, so eight links reach down to -2. Each link after
    // the first hinges at its own top to the sibling before it, as link 3 does to "../link 2".
    for (int i = 0; i < links; ++i) {
        Json comps = {{{"$type", "Body2D"}, {"mass", 0.08}, {"drag", 0.4}, {"angularDrag", 2}},
                      {{"$type", "BoxCollider2D"}, {"size", {0.1, L}}},
                      {{"$type", "SpriteView"}, {"sprite", "gold/rope"}, {"sortingOrder", 7}},
                      {{"$type", "HingeJoint2D"}, {"anchor", {0, L / 2}}, {"connectedBody", i ? "../link " + std::to_string(i - 1) : ""}}};
        // The last link's lower end is also tied to the hook by a joint that limits the greatest
        // distance alone, so the end may swing closer but a load cannot draw the chain out without
        // bound. The path is absolute and relies on Play putting these objects under
        // master/Dynamic.
        if (i == links - 1) {
            comps.push_back({{"$type", "DistanceJoint2D"}, {"anchor", {0, -L / 2}}, {"connectedBody", "/master/Dynamic/" + name + " hook"},
                             {"maxDistanceOnly", true}});
        }
        segs.push_back({{"name", "link " + std::to_string(i)}, {"position", {0, -L / 2 - L * static_cast<float>(i)}}, {"components", comps}});
    }
    // The hook comes first and the rope second, with the Rope component first in its list; the
    // free-end test reaches in by these indices, so the order must stay. Callers append the load
    // and the other objects to the same array.
    return Json::array({At("prefabs/mechanisms/RopeHook", name + " hook", x, top),
                        {{"name", name}, {"position", {x, top}},
                         {"components", {{{"$type", "Rope"}, {"topHook", name + " hook"}, {"belowHook", load.empty() ? "" : load}}}},
                         {"children", segs}}});
}

} // namespace

TEST_F(GoldPlay, GoldPouredIntoTheWeighingChestFillsItAndWinsAtOnce)
{
    // A spot naming 15 coins pours 30 in the treasure mode; the chest needs the 15.
    Play(GameMode::Gold, Json::array({Spot("GoalSpawner", 0.8f, 0.2f, 15), At("prefabs/mechanisms/WeightChest", "chest", 0.8f, -2.79f),
                                      At("prefabs/hazards/SpikeRow", "spikes", -0.6f, FLOOR_TOP), At("prefabs/Hero", "hero", -1.8f, -2.38f)}));
    auto* map = dynamic_cast<GoldMap*>(Map());
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->chest.Get(), nullptr);
    // The chest is given no number in this level; its 15 is the amount named by the spot, not the
    // 30 pieces poured.
    EXPECT_EQ(map->chest->require, 15);
    EXPECT_EQ(GoldSpawner::Instance->InUse(0) + GoldSpawner::Instance->InUse(1), 30) << "the treasure mode pours 15 more";
    EXPECT_EQ(Live("chest/front/percent")->GetComponent<Label>()->text, "0%");
    ASSERT_EQ(RunToVerdict(6), 1);
    // At least 15, not exactly: 30 pieces are on their way, and more than one may land in the
    // frame that wins.
    EXPECT_GE(map->chest->count, 15);
    EXPECT_EQ(Live("chest/front/percent")->GetComponent<Label>()->text, "100%");
    // The win is already settled here; the extra second gives the spikes and the chest time to
    // move.
    RunSeconds(1);
    EXPECT_LT(Live("spikes/spikes")->node().LocalPosition().y, -1.9f) << "the spikes sink when the chest is full";
    EXPECT_LT(Live("chest")->node().LocalPosition().y, -2.79f + 0.01f) << "the full chest has sunk on its spring";
}

TEST_F(GoldPlay, TheChestCountsEachPieceOnceShowsWholePercentsAndWinsOnce)
{
    Play(GameMode::Gold, Json::array({Spot("GoalSpawner", -2, 3, 40), At("prefabs/mechanisms/WeightChest", "chest", 0.8f, -2.79f)}));
    WeightChest* chest = dynamic_cast<GoldMap*>(Map())->chest.Get();
    // The spot is far from the chest: its coins never reach it; pieces are counted by hand here.
    chest->count = 0;
    chest->Collect();
    EXPECT_EQ(Live("chest/front/percent")->GetComponent<Label>()->text, "2%") << "1 of 40 is 2.5%, shown as a whole 2";
    EXPECT_FALSE(Live("chest/glow")->activeSelf());
    // One piece is already in, so five more make six. The glow is checked after the first and the
    // sixth piece, both far short of the 40 needed.
    for (int i = 0; i < 5; ++i) chest->Collect();
    EXPECT_TRUE(Live("chest/glow")->activeSelf()) << "the sixth piece lights the chest";
    for (int i = 0; i < 34; ++i) chest->Collect();
    // 6 + 34 = 40. No frame has run since the last Collect, so the verdict has to be set inside
    // that call.
    EXPECT_EQ(Verdict(), 1) << "the 40th piece wins, with no grace";
    // A 41st piece would be 102.5% by plain division; the label has to stop at 100% and the
    // verdict must not change.
    chest->Collect();
    EXPECT_EQ(Live("chest/front/percent")->GetComponent<Label>()->text, "100%");
    EXPECT_EQ(Verdict(), 1);
}

TEST_F(GoldPlay, LavaMeltsCoinsAndTheFourthLostCoinLosesASecondLater)
{
    Json lava = At("prefabs/liquid/LavaEmitter", "Magma pool", 0.8f, -2.4f);
    lava["components"] = {{{"$type", "Dropwell_Spawner"}, {"DropCount", 60}, {"spawnArea", {0.6, 0.3}}}};
    // The pit wall stands from the floor at -2.85 up to -1.55, with its right face at x = 0. Lava
    // and coins are thus held between it and the right wall, away from the chest at -1.5, which
    // could otherwise win the level first.
    Play(GameMode::Gold, Json::array({lava, Spot("GoalSpawner", 0.8f, 0.5f, 5), At("prefabs/mechanisms/WeightChest", "chest", -1.5f, -2.79f)}),
         Json::array({Wall("pit left", -0.1f, -2.2f, 0.2f, 1.3f)}));
    ASSERT_EQ(RunToVerdict(8), -1);
    // Exactly 4, though more coins than that are poured over the lava: the count must not run on
    // during the second before the loss.
    EXPECT_EQ(Map()->totalDestroyedCoin, 4);
    EXPECT_GE(GameController::Instance->verdictTime - GameController::Instance->levelStartTime, 1.0) << "the loss comes a second after";
}

TEST_F(GoldPlay, ASawGrindsOreAwayLetsCoinsPassAndKillsTheHero)
{
    // Ore and coin are placed as single named pieces instead of being poured from a spot, so that
    // each can be looked up afterwards. They share the saw's x, the coin 0.7 above the ore, and so
    // drop onto the same blade one after the other.
    Json ore = At("prefabs/pieces/RawOre", "ore", -1.2f, 1.5f);
    ore["active"] = true;
    Json coin = At("prefabs/pieces/Coin", "coin", -1.2f, 2.2f);
    coin["active"] = true;
    // Two saws keep the checks apart: the high one at x = -1.2 meets the falling pieces, the low
    // one at x = 1.2 overlaps the place where the hero stands.
    Play(GameMode::Gold, Json::array({At("prefabs/hazards/Saw", "saw", -1.2f, -1.5f), ore, coin, At("prefabs/Hero", "hero", 1.2f, -2.38f),
                                      At("prefabs/hazards/Saw", "low saw", 1.2f, -2.0f), At("prefabs/mechanisms/WeightChest", "chest", 0, -2.79f)}),
         Json::array({Wall("ledge", -1.2f, -2.6f, 1.2f, 0.2f)}));
    RunSeconds(2);
    EXPECT_FALSE(Live("ore")->activeSelf()) << "the ore is ground away";
    EXPECT_TRUE(Live("coin")->activeSelf()) << "a coin passes the blade";
    EXPECT_TRUE(Live("hero")->GetComponent<Hero>()->isDead);
    EXPECT_EQ(RunToVerdict(3), -1);
    // The level is lost by now, so this also shows that the blade keeps turning after the verdict.
    const float before = Live("saw/blade")->node().LocalRotation();
    RunFrames(3);
    EXPECT_NEAR(Live("saw/blade")->node().LocalRotation() - before, 30.0f, 0.01f) << "10 degrees a frame";
}

TEST_F(GoldPlay, ASwipeAcrossARopeCutsItAndTheWeightFallsAndCrushes)
{
    Json dynamic = RopeWith("rope", 1.2f, 1.5f, 8, "weight");
    // The rope is 8 * 0.25 = 2 long and the weight's middle is 0.32 below its end: 1.5 - 2 - 0.32
    // = -0.82, straight above the hero.
    dynamic.push_back(At("prefabs/mechanisms/Weight", "weight", 1.2f, 1.5f - 8 * 0.25f - 0.32f));
    dynamic.push_back(At("prefabs/Hero", "hero", 1.2f, -2.38f));
    dynamic.push_back(At("prefabs/mechanisms/WeightChest", "chest", -1.2f, -2.79f));
    Play(GameMode::Gold, dynamic);
    RunSeconds(1);
    Rope* rope = Live("rope")->GetComponent<Rope>();
    const float hanging = Live("weight")->node().Position().y;
    EXPECT_NEAR(hanging, 1.5f - 2.32f, 0.25f) << "the rope holds the weight (with a little slack)";
    // A tap on the rope cuts nothing.
    const Vec3 mid = rope->GetPos();
    Input("tap " + std::to_string(mid.x) + "," + std::to_string(mid.y) + " at 0");
    RunSeconds(0.5f);
    EXPECT_FALSE(rope->IsSliced());
    Input("cut rope at 0.1");
    RunSeconds(0.5f);
    EXPECT_TRUE(rope->IsSliced());
    // One cut in all, so the earlier tap was not counted as one either.
    EXPECT_EQ(SliceController::Instance->Cuts(), 1);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(Live("rope/link " + std::to_string(i))->activeSelf()) << "a hooked, loaded rope vanishes whole";
    EXPECT_TRUE(rope->IsPassed()) << "a cut rope is a step done";
    EXPECT_EQ(RunToVerdict(4), -1);
    EXPECT_TRUE(Live("hero")->GetComponent<Hero>()->isDead) << "the weight lands on the hero";
}

TEST_F(GoldPlay, AFreeRopeEndLosesOnlyTheLinksAroundTheCut)
{
    Json dynamic = RopeWith("rope", 0, 2, 8, "");
    // Index 1 is the rope and component 0 its Rope, as RopeWith lays them out.
    dynamic[1]["components"][0]["HangFirstSegment"] = false; // free at the top too
    dynamic.push_back(At("prefabs/mechanisms/WeightChest", "chest", -1.2f, -2.79f));
    Play(GameMode::Gold, dynamic);
    Rope* rope = Live("rope")->GetComponent<Rope>();
    rope->Slice(Live("rope/link 1")->GetComponent<Body2D>());
    // A cut at link 1 takes links 0 to 4, the one above it and three below, and leaves 5, 6 and 7.
    // The hooked, loaded rope of the test before loses all eight.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Live("rope/link " + std::to_string(i))->activeSelf(), i > 4) << "link " << i;
}

TEST_F(GoldPlay, AGoldGoblinThatReachesTheGoldLosesTheLevel)
{
    Json goblin = At("prefabs/GoldGoblin", "goblin", -1.8f, -2.44f);
    // The hero waits in a closed room of its own; the coins heap against a wall.
    Play(GameMode::Block, Json::array({goblin, Spot("GoalSpawner", 1.3f, -1.8f, 20), At("prefabs/Hero", "hero", 2.3f, -2.38f)}),
         Json::array({Wall("room", 1.9f, -1.5f, 0.2f, 3.0f), Wall("room roof", 2.4f, -0.1f, 1.0f, 0.2f)}), "WaterLevelMap");
    auto* g = Live("goblin")->GetComponent<GoldGoblin>();
    ASSERT_EQ(RunToVerdict(15), -1);
    EXPECT_GT(g->totalCoin, 15);
    EXPECT_EQ(Map()->zoomInCharacter.Get(), g) << "the camera goes to the goblin";
}

TEST_F(GoldPlay, TheGoldGoblinDoesNotLookForGoldInTheTreasureMode)
{
    // The chest is up at y = 2, so the floor between the goblin and the coins three units away is
    // free, and standing still must come from the mode and not from an obstacle.
    Play(GameMode::Gold, Json::array({At("prefabs/GoldGoblin", "goblin", -1.8f, -2.44f), Spot("GoalSpawner", 1.2f, -2.4f, 5),
                                      At("prefabs/mechanisms/WeightChest", "chest", -0.4f, 2.0f)}));
    RunSeconds(4);
    auto* g = Live("goblin")->GetComponent<GoldGoblin>();
    EXPECT_FALSE(g->CanFindTargets());
    EXPECT_FALSE(g->HasTarget());
    EXPECT_NEAR(g->node().Position().x, -1.8f, 0.05f) << "it stays where it stands";
    EXPECT_EQ(Verdict(), 0);
}

TEST_F(GoldPlay, WhereTheTutorialHandPointsAtARopeItSwipesAcrossIt)
{
    Json dynamic = RopeWith("rope", 1.2f, 1.5f, 8, "weight");
    dynamic.push_back(At("prefabs/mechanisms/Weight", "weight", 1.2f, 1.5f - 8 * 0.25f - 0.32f));
    dynamic.push_back(At("prefabs/Hero", "hero", -1.2f, -2.38f));
    // The map's tutObjs field holds object names, here that of the rope, and gives the hand its
    // target.
    Play(GameMode::Block, dynamic, Json::array(), "WaterLevelMap", {{"tutObjs", {"rope"}}});
    RunSeconds(0.5f);
    HandTut* hand = HandTut::Instance;
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->object().activeSelf());
    EXPECT_TRUE(hand->IsSwiping());
    // The fingertip crosses the rope: it is on one side early in the stroke and on the other late in it.
    float lo = 1e9f, hi = -1e9f;
    // The hand is sampled every frame because the stroke's phase at the start is not known; the 80
    // frames have to take in both ends of it.
    for (int i = 0; i < 80; ++i) {
        RunFrames(1);
        const float x = hand->node().GetChild(1)->Position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    // The rope hangs at x = 1.2, so the fingertip must get below 0.9 and above 1.5, a stroke more
    // than 0.6 wide.
    EXPECT_LT(lo, 1.2f - 0.3f);
    EXPECT_GT(hi, 1.2f + 0.3f);
}

TEST_F(GoldPlay, ACutRopesWeightAndASawKillEnemiesAndTheGoldGoblin)
{
    for (const char* prefab : {"prefabs/Goblin", "prefabs/Spider", "prefabs/GoldGoblin"}) {
        SCOPED_TRACE(prefab);
        Json dynamic = RopeWith("rope", -1.2f, 1.5f, 8, "weight");
        dynamic.push_back(At("prefabs/mechanisms/Weight", "weight", -1.2f, 1.5f - 8 * 0.25f - 0.32f));
        dynamic.push_back(At(prefab, "under the weight", -1.2f, -2.4f));
        dynamic.push_back(At("prefabs/hazards/Saw", "saw", 1.4f, -2.3f));
        dynamic.push_back(At(prefab, "on the saw", 1.4f, -2.4f));
        dynamic.push_back(At("prefabs/Hero", "hero", 2.4f, 1.0f));
        // The shelf's top is at y = 0.5 and the hero starts above it, away from both enemies, so
        // that no fight on the floor decides the level first.
        Play(GameMode::Block, dynamic, Json::array({Wall("hero shelf", 2.4f, 0.4f, 0.6f, 0.2f)}), "WaterLevelMap");
        RunSeconds(1);
        EXPECT_TRUE(Live("on the saw")->GetComponent<Character>()->isDead) << "the saw kills it";
        // Checked before the cut, so that the death found afterwards can be put down to the
        // weight.
        EXPECT_FALSE(Live("under the weight")->GetComponent<Character>()->isDead);
        Input("cut rope at 0");
        RunSeconds(2.5f);
        EXPECT_TRUE(Live("under the weight")->GetComponent<Character>()->isDead) << "the falling weight crushes it";
        // The three levels run inside one test, so the fixture is taken down and set up by hand to
        // give each prefab a new game. The last SetUp leaves a live fixture for the TearDown that
        // GoogleTest itself calls.
        TearDown();
        SetUp();
    }
}
