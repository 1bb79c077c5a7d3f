/*
 * Checks collider shapes, debug outlines, template validation and materials through small scenes.
 * The scene tests build objects from JSON, run some steps and compare positions, velocities,
 * reports or outlines with values that follow from the geometry. The template test builds no scene
 * and reads the thrown error instead.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"

using namespace qm;

using Shapes = PhysicsTest;

TEST_F(Shapes, AnEdgeChainIsSolidFromBothSides)
{
    Build(Root({R"({ "name": "edge", "components": [ { "$type": "EdgeCollider2D", "points": [[-3, 1], [0, 0], [3, 1]] } ] })",
                Ball("above", 0, 2), Ball("below", 0, -1)}));
    Obj("root/below").GetComponent<Body2D>()->SetVelocity({0, 8});
    Steps(100);
    // Touching both slopes of 1/3, the centre sits 0.25 * sqrt(1 + 1/9), about 0.264, above the
    // corner, which is within the 0.03 allowed.
    EXPECT_NEAR(Obj("root/above").node().Position().y, 0.25f, 0.03f); // settled in the V
    EXPECT_LT(Obj("root/below").node().Position().y, -0.2f);         // bounced off its underside
    EXPECT_EQ(Probe("root/below").Count("begin", "edge"), 1);
}

TEST_F(Shapes, AConcavePolygonIsSplitAndHoldsABallInItsNotch)
{
    // A U: the ball dropped into the middle ends on the inner floor at y = 0.5.
    Build(Root({R"({ "name": "cup", "components": [ { "$type": "PolygonCollider2D",
                    "points": [[-2, 0], [2, 0], [2, 2], [1, 2], [1, 0.5], [-1, 0.5], [-1, 2], [-2, 2]] } ] })",
                Ball("ball", 0, 3)}));
    Steps(100);
    // Inner floor 0.5 plus radius 0.25. If the outline were filled as its convex hull, the ball
    // would rest on top at 2 + 0.25 = 2.25.
    EXPECT_NEAR(Obj("root/ball").node().Position().y, 0.75f, 0.02f);
    // Solid in the walls, hollow in the notch.
    EXPECT_NE(Physics2D::OverlapPoint({1.5f, 1.5f}, LayerMask::All()), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.9f}, LayerMask::All()), nullptr);
}

TEST_F(Shapes, OutlinesFollowEveryEnabledColliderColouredByKind)
{
    Build(Root({Floor(), Ball("ball", 0, 3),
                R"({ "name": "zone", "position": [3, 3], "components": [{ "$type": "BoxCollider2D", "isTrigger": true }] })",
                R"({ "name": "off", "components": [{ "$type": "CircleCollider2D" }] })"}));
    Obj("root/off").GetComponent<Collider2D>()->SetEnabled(false);
    Steps(1);
    const auto lines = World().DebugOutlines();
    int boxes = 0, circle = 0;
    for (const OutlineSegment& s : lines) {
        // Segments are told apart by colour alone: strong green is tested first, then red, and the
        // remainder counts as the ball.
        if (s.colour.g > 0.8f && s.colour.r < 0.5f) {
            ++boxes; // the static floor
        } else if (s.colour.r > 0.9f) {
            EXPECT_NEAR(s.a.x, 3, 0.51f); // the trigger, where it is
        } else {
            ++circle; // the ball
        }
    }
    EXPECT_EQ(boxes, 4);
    // Floor 4, trigger 4, ball 24: the total also shows that the disabled circle adds nothing, and
    // it covers the trigger's sides, which the loop does not count.
    EXPECT_EQ(lines.size(), 4u + 4u + 24u);
    for (const OutlineSegment& s : lines) {
        if (s.colour.b > 0.9f && s.colour.g < 0.7f) {
            // The ball has moved for one step, so the outline is measured from its present
            // position, not from where it was built.
            EXPECT_NEAR(Distance(s.a, Obj("root/ball").node().Position2D()), 0.25f, 1e-3f);
        }
    }
    EXPECT_EQ(circle, 24);
}

TEST_F(Shapes, TemplateFieldsAreCheckedWithFileObjectAndField)
{
    try {
        Template::FromJson(nlohmann::json::parse(R"({ "name": "x", "components": [ { "$type": "Body2D", "bodyType": "Flying" },
                                                     { "$type": "CircleCollider2D", "sharedMaterial": { "friction": -1 } } ] })"),
                           "bad.json");
        FAIL() << "accepted a bad template";
    } catch (const TemplateError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
        EXPECT_NE(what.find("bodyType"), std::string::npos) << what;
        EXPECT_NE(what.find("Flying"), std::string::npos) << what;
        // This field belongs to the second component, so one error must gather the faults of the
        // whole template rather than stop at the first.
        EXPECT_NE(what.find("sharedMaterial"), std::string::npos) << what;
    }
}

TEST_F(Shapes, MaterialsGiveBounceAndFriction)
{
    Build(Root({Floor(),
                R"({ "name": "bouncy", "position": [-2, 2.25], "components": [ { "$type": "Body2D" },
                    { "$type": "CircleCollider2D", "radius": 0.25, "sharedMaterial": { "friction": 0, "bounciness": 1 } } ] })",
                R"({ "name": "slider", "position": [2, 0.25], "components": [ { "$type": "Body2D", "freezeRotation": true,
                    "velocity": [3, 0], "sharedMaterial": { "friction": 0 } }, { "$type": "BoxCollider2D", "size": [0.5, 0.5] } ] })"}));
    Steps(40);
    // The ball starts at 2.25, so y > 1 tells of a bounce only once it has been down to the floor;
    // keep this in mind when changing the step count.
    EXPECT_GT(Obj("root/bouncy").node().Position().y, 1.0f); // came back up
    EXPECT_NEAR(Obj("root/slider").GetComponent<Body2D>()->Velocity().x, 3.0f, 0.3f); // the floor's friction times 0
}
