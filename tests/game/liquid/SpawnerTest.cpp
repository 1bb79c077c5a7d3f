// The pools on a small scene: lists built over frames, grown on demand, stable
// slots, freed by deactivation and by ClearAll.
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/liquid/RockSpawner.h"
#include "game/liquid/WaterSpawner.h"
#include "support/GameFixture.h"

using namespace qm;

class PoolTest : public test::GameFixture {
protected:
    // The base SetUp comes first, as it provides the assets and the scene. The pool gets two
    // lists: type 0 with three objects tagged "Rock" and type 1 with two tagged "ToxicCloud", so
    // an object's tag tells which list it came from.
    void SetUp() override
    {
        GameFixture::SetUp();
        assets.Write("prefabs/TestPiece.json", R"({"name": "piece", "tag": "Rock"})");
        assets.Write("prefabs/TestGas.json", R"({"name": "gas", "tag": "ToxicCloud"})");
        assets.Write("prefabs/TestPool.json", R"({"name": "pool", "components": [{"$type": "RockSpawner",
            "templates": ["prefabs/TestPiece", "prefabs/TestGas"], "defaultCounts": [3, 2]}]})");
        Resources::Forget();
        scene->Instantiate(*Resources::LoadTemplate("prefabs/TestPool"));
        RunFrames(1);
        ASSERT_NE(RockSpawner::Instance, nullptr);
    }
    RockSpawner& Pool() { return *RockSpawner::Instance; }
    void Build()
    {
        // At one object per four frames the five objects need some twenty frames after the initial
        // wait. The limit of 200 leaves ample room and still ends if the pool never finishes.
        for (int i = 0; i < 200 && !Pool().IsBuilt(); ++i) RunFrames(1);
        ASSERT_TRUE(Pool().IsBuilt());
    }
};

TEST_F(PoolTest, BuildsGraduallyAfterStartUp)
{
    EXPECT_EQ(Pool().Count(0), 0) << "nothing is made in the first frames";
    RunSeconds(0.15f);
    // An upper bound only: at this moment the first object may or may not have been made.
    EXPECT_LE(Pool().Count(0), 1) << "one object per four frames";
    Build();
    EXPECT_EQ(Pool().Count(0), 3);
    EXPECT_EQ(Pool().Count(1), 2);
    EXPECT_EQ(Pool().InUse(0) + Pool().InUse(1), 0) << "pooled objects wait inactive";
}

TEST_F(PoolTest, GetLendsTheFirstFreeObjectAndGrowsAFullListByOne)
{
    Build();
    std::set<SceneObject*> lent;
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = Pool().Get(0);
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->activeSelf()) << "the caller activates what it borrows";
        // Being switched on is what marks an object as lent. Without this line the next Get would
        // return the same object and the set would hold one entry, not three.
        o->SetActive(true);
        lent.insert(o);
    }
    EXPECT_EQ(lent.size(), 3u);
    EXPECT_EQ(Pool().Count(0), 3) << "the pre-built objects served the first three";

    SceneObject* extra = Pool().Get(0);
    EXPECT_EQ(lent.count(extra), 0u);
    EXPECT_EQ(Pool().Count(0), 4) << "a full list grows by exactly one";
    EXPECT_EQ(extra->tag, "Rock") << "made from the list's own template";

    // The set is ordered by address, so this is any one of the three. The test does not depend on
    // which.
    SceneObject* back = *lent.begin();
    back->SetActive(false); // returned by being switched off
    // With the extra object in use as well, the returned one is the only free object left, so Get
    // has to give it and must not grow the list.
    extra->SetActive(true);
    EXPECT_EQ(Pool().Get(0), back);
    EXPECT_EQ(Pool().Count(0), 4);
}

TEST_F(PoolTest, GetAtGivesTheSameObjectForTheSameSlotEvenBeforeTheBuild)
{
    // The slot comes first and the type second: this asks for slot 0 of the gas list while the
    // pool is still unbuilt.
    SceneObject* first = Pool().GetAt(0, 1);
    ASSERT_NE(first, nullptr) << "a level borrowing before the build reaches its list is served";
    EXPECT_EQ(first->tag, "ToxicCloud");
    Build();
    EXPECT_EQ(Pool().GetAt(0, 1), first);
    // The object made early counts towards the two asked for, so the build adds just one more and
    // leaves slot 0 as it was.
    EXPECT_EQ(Pool().Count(1), 2) << "the build tops the list up to its count, no more";

    // The list holds slots 0 and 1, so slot 2 is the next one. Asking for it again finds it there
    // and leaves the count at 3.
    SceneObject* appended = Pool().GetAt(2, 1);
    EXPECT_EQ(Pool().Count(1), 3) << "asking for the slot after the last appends exactly one";
    EXPECT_EQ(Pool().GetAt(2, 1), appended);
    EXPECT_EQ(Pool().Count(1), 3);
}

TEST_F(PoolTest, ClearAllTakesBackPiecesLyingInTheLevel)
{
    Build();
    SceneObject* level = scene->CreateObject("level");
    for (int i = 0; i < 5; ++i) {
        // The types alternate 0, 1, 0, 1, 0, which takes three and two objects and uses up both
        // lists without growing them.
        SceneObject* o = Pool().Get(i % 2);
        o->node().SetPosition({static_cast<float>(i), -2, 0});
        o->SetActive(true);
    }
    EXPECT_EQ(Pool().InUse(0) + Pool().InUse(1), 5);
    Pool().ClearAll();
    EXPECT_EQ(Pool().InUse(0), 0);
    EXPECT_EQ(Pool().InUse(1), 0);
    EXPECT_TRUE(level->activeSelf()) << "only pooled objects are touched";
}

TEST_F(PoolTest, RandomTypePicksAmongTheListsAndUnknownTypesAreRefused)
{
    Build();
    std::set<std::string> tags;
    // Type -1 picks a list at random. If both are equally likely, the chance that 40 draws miss
    // one of them is about 2 in 2^40, so the check on both tags is dependable.
    for (int i = 0; i < 40; ++i) {
        SceneObject* o = Pool().Get(-1);
        ASSERT_NE(o, nullptr);
        tags.insert(o->tag);
    }
    EXPECT_EQ(tags, (std::set<std::string>{"Rock", "ToxicCloud"}));
    // With two lists the valid types are 0 and 1. Get and GetAt answer other numbers with null and
    // make nothing, and -2 is not taken as another way to ask for a random type.
    EXPECT_EQ(Pool().Get(2), nullptr);
    EXPECT_EQ(Pool().GetAt(0, 7), nullptr);
    EXPECT_EQ(Pool().Get(-2), nullptr);
}

TEST_F(PoolTest, AnOtherSpawnerInALevelScattersThePoolTypeItsTypeFieldNames)
{
    Build();
    assets.Write("levels/Scatter.json", R"({"name": "L", "children": [{"name": "gasVent", "position": [1, 2],
        "components": [{"$type": "OtherSpawner", "type": 1, "amount": 2}]}]})");
    // The level was written after the fixture's own Forget, so the resources are dropped once more
    // before it is loaded.
    Resources::Forget();
    scene->Instantiate(*Resources::LoadTemplate("levels/Scatter"));
    RunFrames(2);
    EXPECT_EQ(Pool().InUse(1), 2) << "the level's \"type\": 1 reached the spawner: two gas clouds";
    EXPECT_EQ(Pool().InUse(0), 0) << "and no rock";
}
