#include <gtest/gtest.h>

#include "PhysicsFixture.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/SceneObject.h"

using namespace qm;

using Contacts = PhysicsTest;

TEST_F(Contacts, ABallDroppedOnTheFloorReportsOneBeginWithImpulseAndSpeed)
{
    Build(Root({Floor(), Ball("ball", 0, 2.25f)}));
    Steps(150);

    PhysicsProbe& ball = Probe("root/ball");
    ASSERT_EQ(ball.Count("begin"), 1);
    EXPECT_EQ(ball.Count("end"), 0);
    const Contact2D& c = ball.First("begin")->contact;
    EXPECT_EQ(ball.First("begin")->other, "floor");
    ASSERT_GE(c.pointCount, 1);
    EXPECT_GT(c.NormalImpulse(), 0.1f);         // it hit with mass 1 at ~6.5 m/s
    EXPECT_NEAR(c.RelativeSpeed(), 6.6f, 0.5f); // fell 2 m: sqrt(2 g h)
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);       // pushes the ball up
    EXPECT_LT(c.relativeVelocity.y, 0.0f);      // the ball was moving into the floor

    PhysicsProbe& floor = Probe("root/floor");
    ASSERT_EQ(floor.Count("begin", "ball"), 1);
    EXPECT_NEAR(floor.First("begin")->contact.normal.y, -1.0f, 1e-3f);
    EXPECT_GT(floor.First("begin")->contact.relativeVelocity.y, 0.0f);

    // Resting on the floor, and the object shows where the body is.
    EXPECT_NEAR(Obj("root/ball").node().Position().y, 0.25f, 0.02f);
    EXPECT_EQ(Obj("root/ball").GetComponent<Body2D>()->Position(), Vec2(Obj("root/ball").node().Position()));
}

TEST_F(Contacts, ATriggerReportsEnterAndExitOnceToBothSides)
{
    Build(Root({R"({ "name": "zone", "position": [0, 2], "components": [
                    { "$type": "BoxCollider2D", "size": [4, 1], "isTrigger": true }, { "$type": "PhysicsProbe" } ] })",
                Ball("ball", 0, 4)}));
    Steps(90); // falls through the zone and far below it

    PhysicsProbe& ball = Probe("root/ball");
    PhysicsProbe& zone = Probe("root/zone");
    EXPECT_EQ(ball.Count("enter", "zone"), 1);
    EXPECT_EQ(ball.Count("exit", "zone"), 1);
    EXPECT_EQ(zone.Count("enter", "ball"), 1);
    EXPECT_EQ(zone.Count("exit", "ball"), 1);
    EXPECT_EQ(ball.Count("begin") + zone.Count("begin"), 0); // a trigger pushes nothing
    EXPECT_LT(Obj("root/ball").node().Position().y, 0.0f);
}

TEST_F(Contacts, DeactivatingMidContactEndsItForTheOtherSideAndNothingFollows)
{
    Build(Root({Floor(), Ball("ball", 0, 0.3f),
                R"({ "name": "zone", "position": [0, 0.3], "components": [
                    { "$type": "BoxCollider2D", "size": [2, 2], "isTrigger": true }, { "$type": "PhysicsProbe" } ] })"}));
    Steps(30);
    PhysicsProbe& ball = Probe("root/ball");
    PhysicsProbe& floor = Probe("root/floor");
    PhysicsProbe& zone = Probe("root/zone");
    ASSERT_EQ(floor.Count("begin", "ball"), 1);
    ASSERT_EQ(zone.Count("enter", "ball"), 1);
    const std::size_t ballReports = ball.log.size();

    SceneObject& b = Obj("root/ball");
    b.SetActive(false); // in a frame step's place: outside the physics step
    scene.Frame(0.001f); // a frame without a physics step still delivers by its end
    EXPECT_EQ(floor.Count("end", "ball"), 1);
    EXPECT_EQ(zone.Count("exit", "ball"), 1);

    Steps(30);
    EXPECT_EQ(ball.log.size(), ballReports); // nothing reached the inactive ball
    EXPECT_EQ(floor.Count("end", "ball"), 1);
    EXPECT_EQ(zone.Count("exit", "ball"), 1);
    EXPECT_EQ(World().BodyCount(), 2); // floor and zone: the ball left the world

    // Back where the object is now.
    b.node().SetPosition({3, 2});
    b.SetActive(true);
    Steps(1);
    EXPECT_NEAR(b.GetComponent<Body2D>()->Position().x, 3.0f, 1e-4f);
    EXPECT_GT(b.GetComponent<Body2D>()->Position().y, 1.9f);
    Steps(60);
    EXPECT_EQ(floor.Count("begin", "ball"), 2);
}

TEST_F(Contacts, DestroyingAnObjectInsideItsOwnCallbackIsSafe)
{
    Build(Root({Floor(), Ball("ball", 0, 1), Ball("other", 2, 1)}));
    PhysicsProbe& ball = Probe("root/ball");
    PhysicsProbe& floor = Probe("root/floor");
    int ballBegins = 0; // the probe itself is freed with its object
    ball.onBegin = [this, &ballBegins](PhysicsProbe& self, const Contact2D&) {
        ++ballBegins;
        EXPECT_EQ(self.log.size(), 1u);
        scene.Destroy(&self.object());
    };
    // The other ball's callback moves, deactivates and makes objects.
    int lifts = 0;
    Probe("root/other").onBegin = [this, &lifts](PhysicsProbe& self, const Contact2D& c) {
        if (c.object->name != "floor" || lifts++ > 0) return;
        self.object().GetComponent<Body2D>()->SetPosition({2, 3});
        Build(Ball("spawned", -2, 1));
    };
    Steps(60);

    EXPECT_EQ(ballBegins, 1); // a report to the freed probe after this would trip the sanitizer build
    EXPECT_EQ(scene.Find("root/ball"), nullptr);
    EXPECT_EQ(floor.Count("begin", "ball"), 1);
    EXPECT_EQ(floor.Count("end", "ball"), 1); // the other side hears that it is gone
    EXPECT_EQ(floor.Count("begin", "other"), 2); // landed, was lifted, landed again
    ASSERT_NE(scene.Find("spawned"), nullptr);
    EXPECT_GE(floor.Count("begin", "spawned"), 1);
    EXPECT_NEAR(scene.Find("spawned")->node().Position().y, 0.25f, 0.02f);
}

TEST_F(Contacts, DestroyingTheOtherSideInACallbackStillEndsTheContactOnce)
{
    Build(Root({Floor(), Ball("ball", 0, 1)}));
    PhysicsProbe& floor = Probe("root/floor");
    floor.onBegin = [this](PhysicsProbe&, const Contact2D& c) { scene.Destroy(c.object); };
    Steps(60);
    EXPECT_EQ(floor.Count("begin", "ball"), 1);
    EXPECT_EQ(floor.Count("end", "ball"), 1);
    EXPECT_EQ(World().BodyCount(), 1);
}

TEST_F(Contacts, ScalingABallsObjectChangesItsRadius)
{
    Build(Root({Floor(), Ball("ball", 0, 1, 0.5f)}));
    Steps(60);
    SceneObject& b = Obj("root/ball");
    EXPECT_NEAR(b.node().Position().y, 0.5f, 0.02f);

    b.node().SetLocalScale({2, 2, 1});
    Steps(90);
    EXPECT_NEAR(b.node().Position().y, 1.0f, 0.02f);
    const RaycastHit2D hit = World().Raycast({0, 5}, {0, -1}, 10, LayerMask::All());
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->object(), &b);
    EXPECT_NEAR(hit.point.y, 2.0f, 0.02f);
}

TEST_F(Contacts, AColliderUnderAScaledParentUsesTheWorldScale)
{
    Build(Root({Floor(), R"({ "name": "pool", "scale": [0.5, 0.5], "children": [)" + Ball("drop", 0, 2, 0.5f) + "] }"}));
    Steps(90);
    EXPECT_NEAR(scene.Find("root/pool/drop")->node().Position().y, 0.25f, 0.02f);
}
