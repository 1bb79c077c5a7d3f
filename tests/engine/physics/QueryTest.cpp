/*
 * Checks that ray, point and circle queries pick colliders by layer mask, trigger setting and
 * active state, and that static colliders moved by hand are followed by the physics world. Scenes
 * are built from JSON into the fixture's scene, the trigger setting goes through World(), and the
 * questions are asked through Physics2D, which is handed no scene. The query tests ask straight
 * after building or switching objects, with no step between, while the last two step the world
 * because they look at what a step makes of a moved collider.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"

using namespace qm;

namespace {
// Three unit boxes on the x axis: a (layer 1) at x = 2, b (layer 2, a trigger) at x = 4, c (layer 3) at x = 6.
const char* ROW = R"({ "name": "row", "children": [
  { "name": "a", "layer": 1, "position": [2, 0], "components": [{ "$type": "BoxCollider2D" }] },
  { "name": "b", "layer": 2, "position": [4, 0], "components": [{ "$type": "BoxCollider2D", "isTrigger": true }] },
  { "name": "c", "layer": 3, "position": [6, 0], "components": [{ "$type": "BoxCollider2D" }] } ] })";
} // namespace

// The distance is in world units, not multiples of the direction: UnlimitedLength casts along (2,
// 0) and still expects 5.5. It is not looked at when no hit is expected.
struct RayCase {
    const char* name;
    Vec2 origin, direction;
    float length;
    LayerMask mask;
    bool hitTriggers;
    const char* expect; // "" for no hit
    float distance;
};

class Raycasts : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Raycasts, ReturnTheFirstColliderOnTheMaskedLayers)
{
    const RayCase& c = GetParam();
    Build(ROW);
    World().queriesHitTriggers = c.hitTriggers;
    const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.length, c.mask);
    // The streamed name is evaluated only when the expectation fails, which is when there is a hit
    // to take a collider from.
    if (std::string(c.expect).empty()) {
        EXPECT_FALSE(hit) << hit.collider->object().name;
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->object().name, c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.x, c.origin.x + c.direction.Normalized().x * c.distance, 1e-3f);
}

constexpr float INF = Physics2D::INFINITE_DISTANCE;
INSTANTIATE_TEST_SUITE_P(
    Cases, Raycasts,
    ::testing::Values(RayCase{"AllLayersNearestFirst", {0, 0}, {1, 0}, 10, LayerMask::All(), true, "a", 1.5f},
                      RayCase{"SkipsUnmaskedLayer", {0, 0}, {1, 0}, 10, LayerMask::Of({2, 3}), true, "b", 3.5f},
                      RayCase{"SkipsTriggersWhenAsked", {0, 0}, {1, 0}, 10, LayerMask::Of({2, 3}), false, "c", 5.5f},
                      RayCase{"UnlimitedLength", {0, 0}, {2, 0}, INF, LayerMask::Of({3}), true, "c", 5.5f},
                      RayCase{"TooShort", {0, 0}, {1, 0}, 1.4f, LayerMask::All(), true, "", 0},
                      RayCase{"EmptyMask", {0, 0}, {1, 0}, 10, LayerMask::None(), true, "", 0},
                      RayCase{"BackwardsMissesAll", {0, 0}, {-1, 0}, 10, LayerMask::All(), true, "", 0},
                      RayCase{"StartsInsideACollider", {2, 0}, {1, 0}, 10, LayerMask::All(), true, "a", 0},
                      RayCase{"ZeroDirectionIsAPointQuery", {4.2f, 0.3f}, {0, 0}, INF, LayerMask::All(), true, "b", 0},
                      RayCase{"ZeroDirectionMasked", {4.2f, 0.3f}, {0, 0}, INF, LayerMask::Of({1}), true, "", 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, PointAndCircleQueriesHonourTheMask)
{
    Build(ROW);
    ASSERT_NE(Physics2D::OverlapPoint({6.4f, -0.4f}, LayerMask::Of({3})), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({6.4f, -0.4f}, LayerMask::Of({3}))->object().name, "c");
    EXPECT_EQ(Physics2D::OverlapPoint({6.4f, -0.4f}, LayerMask::Of({1, 2})), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, LayerMask::All()), nullptr); // between boxes

    // The circle covers x 2.4 to 3.6, so it reaches 0.1 into a, which ends at 2.5, and 0.1 into b,
    // which starts at 3.5.
    auto near = Physics2D::OverlapCircleAll({3, 0}, 0.6f, LayerMask::All());
    ASSERT_EQ(near.size(), 2u);
    auto names = std::vector<std::string>{near[0]->object().name, near[1]->object().name};
    // Sorted so that the test does not depend on the order in which the query lists its finds.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({3, 0}, 0.6f, LayerMask::Of({2})).size(), 1u);
}

TEST_F(PhysicsTest, QueriesDoNotSeeInactiveOrDisabledColliders)
{
    Build(ROW);
    Obj("row/a").SetActive(false);
    Obj("row/c").GetComponent<Collider2D>()->SetEnabled(false);
    // Layer 2 is left out of the mask because b is still active and would be hit.
    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::Of({1, 3}));
    EXPECT_FALSE(hit);
    Obj("row/a").SetActive(true);
    ASSERT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::Of({1, 3})));
}

// A static box resized and moved in the same step (as a sliding door is) is found where it went, not where it was.
TEST_F(PhysicsTest, AStaticColliderResizedAndMovedInOneStepIsWhereItWent)
{
    Build(R"({ "name": "door", "position": [2, 0], "components": [{ "$type": "BoxCollider2D", "size": [0.3, 1.6] }] })");
    Steps(1);
    SceneObject& door = Obj("door");
    // The door ends at y = 4 with height 1.8, covering y 3.1 to 4.9, so the ray at y = 0 must miss
    // and the one at y = 4 must hit.
    for (int i = 0; i < 3; ++i) {
        door.node().SetLocalPosition({2, 2.0f + static_cast<float>(i), 0});
        door.GetComponent<BoxCollider2D>()->SetSize({0.3f, 1.6f + 0.1f * static_cast<float>(i)});
        Steps(1);
    }
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 5, LayerMask::All())) << "the door still blocks where it stood";
    const RaycastHit2D hit = Physics2D::Raycast({0, 4}, {1, 0}, 5, LayerMask::All());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->object().name, "door");
}

// A ball asleep on a static ledge falls when the ledge is moved away by hand (a trapdoor swinging open).
TEST_F(PhysicsTest, ABodyAsleepOnAStaticColliderFallsWhenItIsMovedAway)
{
    Build(R"({ "name": "l", "children": [
      { "name": "ledge", "position": [0, -0.5], "components": [{ "$type": "BoxCollider2D", "size": [2, 1] }] },
      )" + Ball("ball", 0, 0.25) + "] }");
    Steps(240);
    SceneObject& ball = Obj("l/ball");
    // Without this check a ball that was still awake would fall anyway, and the test would say
    // nothing about waking it.
    ASSERT_FALSE(ball.GetComponent<Body2D>()->IsAwake()) << "the ball should have gone to sleep on the ledge";
    Obj("l/ledge").node().SetLocalPosition({5, -0.5, 0});
    Steps(30);
    EXPECT_LT(ball.node().Position().y, -0.5f) << "the ball stayed in the air where the ledge was";
}
