/*
 * Builds small scenes from JSON, advances them by a number of fixed steps and checks how Body2D
 * settings and calls show up in the motion. A step is 0.02 s, so 50 steps are one second, and the
 * expected numbers follow from that. Results are read from the body or from the object's node,
 * which the physics step keeps in agreement. Where contacts matter, the probes' logs are counted
 * as well.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"

using namespace qm;

using Bodies = PhysicsTest;

TEST_F(Bodies, SettingTheObjectsPositionTeleportsTheBody)
{
    Build(Root({Ball("ball", 0, 5)}));
    Steps(5);
    SceneObject& b = Obj("root/ball");
    b.node().SetPosition({4, 8});
    // One step is enough to carry the new position to the body. Six steps of falling give at most
    // about 1.2 m/s, so this step lowers the ball by no more than about 0.024, well within the 7.9
    // bound.
    Steps(1);
    const Vec2 p = b.GetComponent<Body2D>()->Position();
    EXPECT_NEAR(p.x, 4.0f, 1e-4f);
    EXPECT_GT(p.y, 7.9f);
    EXPECT_LT(p.y, 8.0f); // and it went on falling from there
}

TEST_F(Bodies, MassGravityScaleDragAndFrozenRotationShapeTheMotion)
{
    Build(R"({ "name": "r", "children": [
      { "name": "heavy", "components": [ { "$type": "Body2D", "mass": 4, "gravityScale": 0 }, { "$type": "CircleCollider2D" } ] },
      { "name": "floaty", "position": [5, 0], "components": [ { "$type": "Body2D", "gravityScale": 0.5 }, { "$type": "CircleCollider2D" } ] },
      { "name": "draggy", "position": [10, 0], "components": [ { "$type": "Body2D", "gravityScale": 0, "drag": 5, "velocity": [4, 0] },
          { "$type": "BoxCollider2D" } ] },
      { "name": "stiff", "position": [15, 0], "components": [ { "$type": "Body2D", "gravityScale": 0, "freezeRotation": true },
          { "$type": "BoxCollider2D" } ] } ] })");
    // This step counts too: the floaty body falls for 1 + 50 = 51 steps, hence the factor 1.02 s
    // below.
    Steps(1);
    auto body = [&](const char* n) { return Obj(std::string("r/") + n).GetComponent<Body2D>(); };
    body("heavy")->AddForce({8, 0}, ForceMode2D::Impulse);
    // The torque would set a free box spinning; frozen rotation has to absorb it entirely.
    body("stiff")->AddTorque(50, ForceMode2D::Impulse);
    Steps(50);
    EXPECT_NEAR(body("heavy")->Velocity().x, 2.0f, 1e-4f); // 8 N·s on 4 kg
    EXPECT_NEAR(body("heavy")->Velocity().y, 0.0f, 1e-6f);
    EXPECT_NEAR(body("floaty")->Velocity().y, -9.81f * 0.5f * 1.02f, 0.01f); // 51 steps
    // Decay at rate 5 over 1.02 s leaves about 4 · e^-5.1 = 0.024 of the starting speed.
    EXPECT_LT(body("draggy")->Velocity().x, 0.05f);
    EXPECT_NEAR(body("stiff")->Rotation(), 0.0f, 1e-6f);
}

TEST_F(Bodies, KinematicMovesPushDynamicBodiesAndStopAtTheTarget)
{
    Build(Root({R"({ "name": "pusher", "position": [0, 0.5], "components": [ { "$type": "Body2D", "bodyType": "Kinematic" },
                    { "$type": "BoxCollider2D" } ] })",
                Floor(), R"({ "name": "box", "position": [1.5, 0.5], "components": [ { "$type": "Body2D" }, { "$type": "BoxCollider2D" } ] })"}));
    Body2D* pusher = Obj("root/pusher").GetComponent<Body2D>();
    for (int i = 1; i <= 50; ++i) {
        // The target moves 0.04 per step, which is 2 units a second, and reaches x = 2 on the last
        // pass. Each call serves one step, so it has to be repeated before every step.
        pusher->MovePosition({0.04f * static_cast<float>(i), 0.5f});
        Steps(1);
    }
    EXPECT_NEAR(pusher->Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(pusher->Velocity().x, 0.0f, 1e-6f);
    EXPECT_NEAR(pusher->Position().y, 0.5f, 1e-4f); // no gravity for kinematic bodies
    EXPECT_GT(Obj("root/box").node().Position().x, 2.9f); // pushed along ahead of it
}

TEST_F(Bodies, BodyTypeAndSimulatedCanChangeAtRunTime)
{
    Build(Root({Floor(), Ball("ball", 0, 3)}));
    Steps(10);
    Body2D* ball = Obj("root/ball").GetComponent<Body2D>();
    ball->SetBodyType(BodyType2D::Static);
    // Read after the switch and compared exactly below: a static body may not drift even by
    // rounding.
    const float held = ball->Position().y;
    Steps(20);
    EXPECT_EQ(ball->Position().y, held);

    ball->SetBodyType(BodyType2D::Dynamic);
    Steps(60);
    // The ball rests with its centre one radius, 0.25, above the floor's top at 0.
    EXPECT_NEAR(ball->Position().y, 0.25f, 0.02f);
    EXPECT_NEAR(ball->mass(), 1.0f, 0); // the mass survives the switches
    ASSERT_EQ(Probe("root/floor").Count("begin", "ball"), 1);

    ball->SetSimulated(false); // out of the simulation: contacts end, nothing moves it
    // Set after leaving the simulation, so the exact comparison below shows that neither gravity
    // nor the floor touches the body any more.
    ball->SetPosition({0, 2});
    Steps(20);
    EXPECT_EQ(Probe("root/floor").Count("end", "ball"), 1);
    EXPECT_EQ(ball->Position().y, 2.0f);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 2}, LayerMask::All())); // nor do queries see it
}

TEST_F(Bodies, RestingBodiesFallAsleepAndWakeWhenTouched)
{
    Build(Root({Floor(), Ball("ball", 0, 0.25f)}));
    Steps(100);
    Body2D* ball = Obj("root/ball").GetComponent<Body2D>();
    EXPECT_TRUE(ball->IsSleeping());
    // Wakes the body at once, before any step. Five steps at 3 m/s less gravity lift it from 0.25
    // to about 0.49.
    ball->SetVelocity({0, 3});
    EXPECT_FALSE(ball->IsSleeping());
    Steps(5);
    EXPECT_GT(ball->Position().y, 0.45f);
}

TEST_F(Bodies, VelocitySetWhileInactiveIsUsedWhenTheBodyJoins)
{
    Build(Root({Ball("ball", 0, 0)}));
    SceneObject& b = Obj("root/ball");
    b.SetActive(false);
    // The body is out of the world here, so the component has to keep both values until
    // SetActive(true) brings it back. Without gravity, 3 units a second for one second gives x =
    // 3.
    b.GetComponent<Body2D>()->SetVelocity({3, 0});
    b.GetComponent<Body2D>()->SetGravityScale(0);
    b.SetActive(true);
    Steps(50);
    EXPECT_NEAR(b.node().Position().x, 3.0f, 1e-3f);
}

TEST_F(Bodies, FullKinematicContactsReportStaticAndKinematicColliders)
{
    Build(Root({R"({ "name": "platform", "position": [0, 0], "components": [
                    { "$type": "Body2D", "bodyType": "Kinematic", "useFullKinematicContacts": true },
                    { "$type": "BoxCollider2D", "size": [1, 0.2] }, { "$type": "PhysicsProbe" } ] })",
                R"({ "name": "wall", "position": [3, 0], "components": [ { "$type": "BoxCollider2D", "size": [1, 6] },
                    { "$type": "PhysicsProbe" } ] })",
                R"({ "name": "plain", "position": [0, 2], "components": [ { "$type": "Body2D", "bodyType": "Kinematic" },
                    { "$type": "BoxCollider2D" }, { "$type": "PhysicsProbe" } ] })"}));
    Body2D* platform = Obj("root/platform").GetComponent<Body2D>();
    platform->SetVelocity({2, 0});
    // 120 steps at 2 units a second cover 4.8 units. The platform is 1 wide, so it meets the wall
    // at x = 2 and leaves it at x = 4, giving one begin and one end.
    Steps(120); // through the wall (x 2.5-3.5) and out the other side
    PhysicsProbe& p = Probe("root/platform");
    EXPECT_EQ(p.Count("begin", "wall"), 1);
    EXPECT_EQ(p.Count("end", "wall"), 1);
    EXPECT_EQ(Probe("root/wall").Count("begin", "platform"), 1);
    EXPECT_NEAR(p.First("begin")->contact.RelativeSpeed(), 2.0f, 1e-3f);
    EXPECT_NEAR(platform->Position().x, 4.8f, 1e-3f); // kinematic: nothing stopped it

    // Without the flag, kinematic bodies never meet static ones.
    Obj("root/plain").GetComponent<Body2D>()->SetVelocity({2, 0});
    Steps(120);
    // The wall reaches from y = -3 to 3, so this body at y = 2 crossed it as well; its empty log
    // shows the missing flag, not a missed wall.
    EXPECT_GT(Obj("root/plain").node().Position().x, 4.0f);
    EXPECT_EQ(Probe("root/plain").log.size(), 0u);
}
