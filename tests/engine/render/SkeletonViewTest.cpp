// A rig on screen: each part's sprite at its posed place and colour, mirrored
// with its object, over or under other sprites by the animation's order, and
// hidden parts left out.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SkeletonView.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {
// A red body (the white sprite scaled to 0.5 units) and a small green flag 0.4 to its right.
const char* RIG = R"({"bones": [
  {"name": "root"},
  {"name": "body", "parent": "root", "scale": [4, 4], "sprite": "sprites/white", "color": "#ff0000", "order": 1},
  {"name": "flag", "parent": "root", "pivot": [0.4, 0], "sprite": "sprites/white", "color": "#00ff00", "order": 2}],
 "animations": {"still": {"duration": 1, "bones": {}}}})";
} // namespace

TEST_F(GlFixture, ARigIsDrawnPartByPartMirroredWithItsObjectAndWithoutItsHiddenParts)
{
    TempDir dir;
    dir.Write("anim/flagbearer.json", RIG);
    const auto roots = Resources::Roots();
    std::vector<std::string> withRig{dir.Path()};
    withRig.insert(withRig.end(), roots.begin(), roots.end());
    Resources::SetRoots(withRig);

    AddCamera(1);
    auto t = Template::FromJson(nlohmann::json::parse(R"({"name": "bearer", "components": [
        {"$type": "SkeletonAnimation", "skeleton": "flagbearer", "animation": "still", "sortingOrder": 2}, {"$type": "SkeletonView"}]})"),
                                "bearer.json");
    SceneObject* bearer = scene->Instantiate(*t);
    SpriteView& behind = AddSprite("sprites/white", {0, 0.1f}, Rgba{0, 0, 1, 1});
    behind.sortingOrder = 1;

    Image img = Draw();
    // 80 pixels per unit, the origin at (45, 80).
    EXPECT_TRUE(Near(At(img, 45, 72), 255, 0, 0)) << "the rig (order 2) is over the blue sprite (order 1)";
    EXPECT_TRUE(Near(At(img, 77, 80), 0, 255, 0)) << "the flag 0.4 to the right";
    EXPECT_TRUE(Near(At(img, 13, 80), 0, 0, 0));

    bearer->node().SetLocalScale({-1, 1, 1});
    img = Draw();
    EXPECT_TRUE(Near(At(img, 13, 80), 0, 255, 0)) << "mirrored, the flag is on the left";
    EXPECT_TRUE(Near(At(img, 77, 80), 0, 0, 0));

    bearer->GetComponent<SkeletonAnimation>()->SetPartHidden("flag", true);
    bearer->GetComponent<SkeletonView>()->color = Rgba{1, 1, 1, 0.5f};
    img = Draw();
    EXPECT_TRUE(Near(At(img, 13, 80), 0, 0, 0)) << "a hidden part is not drawn";
    const auto body = At(img, 45, 72);
    EXPECT_GT(body[0], 90);
    EXPECT_GT(body[2], 90) << "half see-through: the blue shows under the red";
    Resources::SetRoots(roots);
}

} // namespace qm::test
