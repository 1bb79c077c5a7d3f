/*
 * Drops a ball onto a floor and checks that the collision matrix decides whether the two touch.
 * The parameterised test installs its own matrix from JSON, while the plain tests use the one the
 * world already has. Results are read from the ball's height and the probes' logs.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

#include "engine/scene/SceneObject.h"

using namespace qm;

struct LayerCase {
    const char* name;
    int ball, floor;
    const char* ignore; // the settings' "ignore" list
    bool rests;
};

class LayerMatrix : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrix, DecidesWhetherABallRestsOnTheFloor)
{
    const LayerCase& c = GetParam();
    // The matrix is in place before the objects exist, so their first contact is already filtered
    // by it.
    World().SetMatrix(CollisionMatrix::FromJson(nlohmann::json::parse(std::string(R"({"ignore": )") + c.ignore + "}"), "test"));
    Build(Root({Floor("floor", c.floor), Ball("ball", 0, 1, 0.25f, c.ball)}));
    Steps(60);
    const float y = Obj("root/ball").node().Position().y;
    if (c.rests) {
        EXPECT_NEAR(y, 0.25f, 0.02f);
        // A second begin would mean that the contact broke and started again.
        EXPECT_EQ(Probe("root/ball").Count("begin", "floor"), 1);
    } else {
        EXPECT_LT(y, -1.0f);
        EXPECT_EQ(Probe("root/ball").log.size(), 0u);
    }
}

// The last case puts an entry with layer 40 first: the ball must still fall through, so one bad
// entry may not discard the valid one after it.
INSTANTIATE_TEST_SUITE_P(Pairs, LayerMatrix,
                         ::testing::Values(LayerCase{"DeadIgnoresSwitchLayer", 20, 21, "[[20, 21]]", false},
                                           LayerCase{"SymmetricPair", 21, 20, "[[20, 21]]", false},
                                           LayerCase{"SameLayerIgnored", 7, 7, "[[7, 7]]", false},
                                           LayerCase{"UnlistedPairCollides", 20, 0, "[[20, 21]]", true},
                                           LayerCase{"EmptyMatrixCollides", 20, 21, "[]", true},
                                           LayerCase{"BadEntrySkippedRestApplies", 20, 21, "[[20, 40], [20, 21]]", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, TheProjectMatrixLetsLayers20And21PassEachOther)
{
    EXPECT_FALSE(World().Matrix().Collides(20, 21));
    EXPECT_FALSE(World().Matrix().Collides(21, 20));
    EXPECT_TRUE(World().Matrix().Collides(20, 0));
    EXPECT_TRUE(World().Matrix().Collides(0, 0));
}

TEST_F(PhysicsTest, MovingAnObjectToAnotherLayerRefiltersItsContacts)
{
    Build(Root({Floor("floor", 21), Ball("ball", 0, 0.3f)}));
    Steps(30);
    SceneObject& ball = Obj("root/ball");
    ASSERT_NEAR(ball.node().Position().y, 0.25f, 0.02f);
    // Only the field is written, so the world has to pick up the new layer during the following
    // steps and end the contact itself.
    ball.layer = 20; // as a dead actor: no longer stands on things of layer 21
    Steps(30);
    EXPECT_LT(ball.node().Position().y, -0.5f);
    EXPECT_EQ(Probe("root/floor").Count("end", "ball"), 1);
}
