// Wood burns: lava or fire sets planks and doors alight and they burn away;
// lava burns a block at once; the player taps blocks away only where the mode
// and the tower's camera allow it.
#include <gtest/gtest.h>

#include "game/actors/ActorStage.h"
#include "game/hazards/BurningDoor.h"
#include "game/hazards/WoodBlock.h"
#include "game/hazards/WoodPlank.h"

using namespace qm;
using qm::test::ActorStage;

// One piece of wood and one thing above it. `fire` is the JSON text of a whole object, which the
// test joins to the wood's own with a comma.
struct WoodCase {
    const char* name;
    const char* prefab;
    std::string fire; ///< what falls onto the wood
    bool burns;
};
class WoodFire : public ActorStage, public testing::WithParamInterface<WoodCase> {};

TEST_P(WoodFire, BurnsAwayOnlyWhenLavaOrFireTouchesIt)
{
    const WoodCase& c = GetParam();
    // The wood is at x 0 and height 1.0, and every case puts its second object at x 0 too, higher
    // up, so that it comes down on the wood.
    Build(Prefab(c.prefab, "wood", 0, 1.0f, R"("rotation": 0)") + "," + c.fire);
    // Planks and doors are both reached as BurningWood, which lets one test body serve both
    // prefabs.
    auto* wood = Get<BurningWood>("wood");
    ASSERT_TRUE(wood);
    Run(0.6f);
    EXPECT_EQ(wood->IsBurning(), c.burns);
    // Blaze and fade take about 0.63 s together, so this second is enough even for wood that
    // caught fire just before the check above.
    Run(1.0f); // 0.3 s ablaze, then 20 frames of fading
    EXPECT_EQ(Object("wood")->activeSelf(), !c.burns);
}
// The ember has no script of its own, just a body, a small circle and layer 18, and that must be
// enough to count as fire. Case names become part of the test names, so they need to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Wood, WoodFire,
    testing::Values(WoodCase{"PlankUnderLava", "mechanisms/WoodPlank", ActorStage::Droplet("drop", 0, 1.4f, true), true},
                    WoodCase{"PlankUnderWater", "mechanisms/WoodPlank", ActorStage::Droplet("drop", 0, 1.4f, false), false},
                    WoodCase{"PlankUnderFire", "mechanisms/WoodPlank",
                             R"({"name": "ember", "layer": 18, "position": [0, 1.4], "components": [{"$type": "Body2D"}, {"$type": "CircleCollider2D", "radius": 0.08}]})",
                             true},
                    WoodCase{"PlankUnderARock", "mechanisms/WoodPlank", ActorStage::Rock("rock", "Rock", 0, 1.4f, 1.0f), false},
                    WoodCase{"DoorUnderLava", "mechanisms/BurningDoor", ActorStage::Droplet("drop", 0, 2.0f, true), true},
                    WoodCase{"PlankUnderABrazier", "mechanisms/WoodPlank", ActorStage::Prefab("hazards/Brazier", "brazier", 0, 1.6f), true},
                    WoodCase{"DoorUnderABrazier", "mechanisms/BurningDoor", ActorStage::Prefab("hazards/Brazier", "brazier", 0, 2.2f), true}),
    [](const testing::TestParamInfo<WoodCase>& i) { return std::string(i.param.name); });

// One drop serves both halves. It starts 0.65 above the early block and has 0.5 s to reach it; at
// 1.5 s it is moved to the same height above the late block, which has lain untouched and is past
// its first second.
TEST_F(ActorStage, LavaBurnsABlockOnceItIsAwakeButNotInItsFirstSecond)
{
    Build(Prefab("mechanisms/WoodBlock", "early", -1.5f, 0.45f) + "," + Droplet("drop1", -1.5f, 1.1f, true) + "," +
          Prefab("mechanisms/WoodBlock", "late", 1.5f, 0.45f));
    Run(0.5f);
    EXPECT_TRUE(Object("early")->activeSelf()) << "a block is not breakable in its first second";
    Run(1.0f);
    SceneObject* drop = Object("drop1");
    drop->node().SetPosition({1.5f, 1.1f, 0});
    Run(0.5f);
    EXPECT_FALSE(Object("late")->activeSelf()) << "lava burns an awake block away";
}
