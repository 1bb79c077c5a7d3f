/*
 * Builds bodies held by hinge and distance joints, runs them for a while and checks where they
 * hang, turn or fall. The chain scene serves two of the cases: one removes a segment, the other
 * switches off a single joint. As 50 steps make one second, a part that comes loose falls about
 * 4.9 units in that time, which the bounds on falling bodies rely on.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/scene/SceneObject.h"

using namespace qm;

namespace {
// Four hinged segments hanging from a world point at (0, 0); a 5 kg weight on the last one.
std::string Chain()
{
    std::string s = R"({ "name": "rope", "children": [)";
    for (int i = 0; i < 4; ++i) {
        // Segment i spans from y = -i to -i - 1, so its anchor half a unit above the centre sits
        // on the lower end of the one before. Segment 0 names no connected body and is thereby
        // pinned to the world at (0, 0).
        const float y = -0.5f - static_cast<float>(i);
        s += (i ? ", " : "") + std::string(R"({ "name": "seg)") + std::to_string(i) + R"(", "position": [0, )" + std::to_string(y) +
             R"(], "components": [ { "$type": "Body2D", "mass": 0.2 }, { "$type": "BoxCollider2D", "size": [0.2, 1] },
               { "$type": "HingeJoint2D", "anchor": [0, 0.5])" +
             (i ? R"(, "connectedBody": "../seg)" + std::to_string(i - 1) + "\"" : "") + "} ] }";
    }
    // Its anchor lies at -4.25 + 0.25 = -4, the lower end of seg3.
    s += R"(, { "name": "weight", "position": [0, -4.25], "components": [ { "$type": "Body2D", "mass": 5 },
            { "$type": "BoxCollider2D", "size": [0.5, 0.5] },
            { "$type": "HingeJoint2D", "anchor": [0, 0.25], "connectedBody": "../seg3" } ] } ] })";
    return s;
}
} // namespace

TEST_F(PhysicsTest, AHingedChainHoldsAWeightAndDropsItWhenASegmentGoes)
{
    Build(Chain());
    Steps(120);
    SceneObject& weight = Obj("rope/weight");
    EXPECT_NEAR(weight.node().Position().y, -4.25f, 0.15f);
    EXPECT_NEAR(weight.node().Position().x, 0.0f, 0.05f);

    // Takes seg1's own hinge away and also the one seg2 has to it, so everything below falls. The
    // weight drops from -4.25 to about -9.1 and seg2 from -2.5 to about -7.4.
    Obj("rope/seg1").SetActive(false);
    Steps(50); // one second
    EXPECT_LT(weight.node().Position().y, -8.0f);
    EXPECT_LT(Obj("rope/seg2").node().Position().y, -6.0f);
    EXPECT_NEAR(Obj("rope/seg0").node().Position().y, -0.5f, 0.1f); // still hangs from the world

    // Back: the segment rejoins where its object is and its joints are made again.
    Obj("rope/seg1").SetActive(true);
    Steps(1);
    EXPECT_TRUE(Obj("rope/seg1").GetComponent<HingeJoint2D>()->IsInWorld());
    EXPECT_TRUE(Obj("rope/seg2").GetComponent<HingeJoint2D>()->IsInWorld());
}

TEST_F(PhysicsTest, AJointGoesWithItsObject)
{
    Build(Chain());
    Steps(10);
    // The weight itself stays active; just its hinge goes, so it falls while the four segments
    // stay up.
    Obj("rope/weight").GetComponent<HingeJoint2D>()->SetEnabled(false);
    Steps(50);
    EXPECT_LT(Obj("rope/weight").node().Position().y, -8.0f);
    EXPECT_NEAR(Obj("rope/seg3").node().Position().y, -3.5f, 0.2f);
}

TEST_F(PhysicsTest, HingeLimitsAndMotorTurnTheBody)
{
    Build(R"({ "name": "wheel", "components": [ { "$type": "Body2D", "gravityScale": 0 }, { "$type": "CircleCollider2D" },
              { "$type": "HingeJoint2D", "useMotor": true, "motorSpeed": 90, "useLimits": true, "lowerAngle": -10, "upperAngle": 45 } ] })");
    Steps(25); // half a second at 90 deg/s would be 45
    auto* hinge = Obj("wheel").GetComponent<HingeJoint2D>();
    EXPECT_NEAR(hinge->JointAngle(), 45.0f, 2.0f);
    // The motor would turn another 90 degrees in this second, so staying at 45 is the limit's
    // doing.
    Steps(50);
    EXPECT_NEAR(Obj("wheel").node().Rotation(), 45.0f, 2.0f); // held at the upper limit
}

TEST_F(PhysicsTest, ADistanceJointKeepsItsLengthAndAsARopeOnlyTheMaximum)
{
    Build(R"({ "name": "r", "children": [
      { "name": "stiff", "position": [0, -2], "components": [ { "$type": "Body2D" }, { "$type": "CircleCollider2D", "radius": 0.1 },
          { "$type": "DistanceJoint2D", "connectedAnchor": [0, 0], "autoConfigureConnectedAnchor": false } ] },
      { "name": "rope", "position": [3, -1], "components": [ { "$type": "Body2D", "velocity": [0, 5] },
          { "$type": "CircleCollider2D", "radius": 0.1 },
          { "$type": "DistanceJoint2D", "connectedAnchor": [3, 0], "autoConfigureConnectedAnchor": false,
            "distance": 2, "autoConfigureDistance": false, "maxDistanceOnly": true } ] } ] })");
    // In 0.2 s the rope's ball rises from -1 to about -0.2, which a joint of fixed length would
    // not allow. The stiff one takes its length, 2, from where it starts.
    Steps(10);
    EXPECT_NEAR(Distance(Obj("r/stiff").node().Position2D(), {0, 0}), 2.0f, 0.02f);
    EXPECT_GT(Obj("r/rope").node().Position().y, -0.9f); // slack: it rose freely
    Steps(150);
    EXPECT_NEAR(Distance(Obj("r/rope").node().Position2D(), {3, 0}), 2.0f, 0.05f); // then hung at full length
}
