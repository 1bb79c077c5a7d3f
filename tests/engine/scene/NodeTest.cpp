/*
 * Checks the node tree of a scene: converting poses between local and world space, changing
 * parents, and looking up nodes by path or index.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

using namespace qm;

namespace {
// Leaves z out; the tolerance absorbs the float error of the rotation.
void ExpectNear(Vec3 a, Vec3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}
} // namespace

TEST(Node, LocalAndWorldConvertThroughRotatedScaledParents)
{
    Scene scene;
    SceneObject* parent = scene.CreateObject("parent");
    parent->node().SetLocalPosition({2, 1});
    parent->node().SetLocalRotation(90);
    parent->node().SetLocalScale({2, 2, 1});
    SceneObject* child = scene.CreateObject("child", &parent->node());
    child->node().SetLocalPosition({1, 0});

    ExpectNear(child->node().Position(), {2, 3}); // (1,0) scaled to (2,0), turned to (0,2), moved by (2,1)
    EXPECT_NEAR(child->node().Rotation(), 90, 1e-4f);
    ExpectNear(parent->node().InverseTransformPoint({2, 3}), {1, 0});

    // Setting a world position solves for the local one: (0,0) less (2,1) is (-2,-1), turned back
    // by 90° gives (-1,2), halved gives (-0.5,1).
    child->node().SetPosition({0, 0});
    ExpectNear(child->node().Position(), {0, 0});
    ExpectNear(child->node().LocalPosition(), {-0.5f, 1});
}

TEST(Node, ReparentingKeepsTheWorldPoseWhenAsked)
{
    Scene scene;
    SceneObject* a = scene.CreateObject("a");
    a->node().SetLocalPosition({5, 0});
    SceneObject* b = scene.CreateObject("b");
    b->node().SetLocalPosition({1, 1});
    // With true the local position absorbs the change: (1,1) less (5,0) is (-4,1). With false,
    // below, that local value stays and becomes the world position.
    b->node().SetParent(&a->node(), true);
    ExpectNear(b->node().Position(), {1, 1});
    ExpectNear(b->node().LocalPosition(), {-4, 1});
    b->node().SetParent(nullptr, false);
    ExpectNear(b->node().Position(), {-4, 1});
    EXPECT_EQ(scene.Roots().size(), 2u);
}

TEST(Node, FindWalksChildPathsAndIgnoresDestroyedObjects)
{
    Scene scene;
    SceneObject* root = scene.CreateObject("root");
    SceneObject* mid = scene.CreateObject("mid", &root->node());
    SceneObject* leaf = scene.CreateObject("leaf", &mid->node());
    EXPECT_EQ(root->node().Find("mid/leaf"), &leaf->node());
    EXPECT_EQ(leaf->node().Find("../../mid"), &mid->node());
    EXPECT_EQ(root->node().GetChild(0), &mid->node());
    // An index past the last child gives null.
    EXPECT_EQ(root->node().GetChild(3), nullptr);
    // No frame runs before the lookup, so the path must fail at once.
    scene.Destroy(leaf);
    EXPECT_EQ(root->node().Find("mid/leaf"), nullptr);
    EXPECT_EQ(scene.Find("root/mid"), mid);
}
