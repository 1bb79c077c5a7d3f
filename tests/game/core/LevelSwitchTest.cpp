// A switch in a level fires its doors once, when a rock (or an actor, a coin, a
// weight, anything on the switch layer) lands on it.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/IOnActivated.h"
#include "game/core/Level.h"

using namespace qm;

namespace {
// Counts its calls instead of keeping a flag, so the tests can tell one firing from two.
class CountingDoor : public Component, public IOnActivated {
public:
    int opened = 0;
    void OnActive() override { ++opened; }
};
// Registration lets the JSON below create the class from its "$type" name.
QM_COMPONENT(CountingDoor)

std::shared_ptr<const Template> SwitchLevel(const char* rockTag, int rockLayer)
{
    // The floor's top is at -0.5 and the switch's trigger spans -0.2 to 0.2. The rock, of radius
    // 0.2, comes to rest with its centre at -0.3 and its top at -0.1, so it stays inside the
    // trigger after landing.
    return Template::FromJson(nlohmann::json::parse(std::string(R"({"name": "L", "children": [
        {"name": "floor", "position": [0, -1], "components": [{"$type": "BoxCollider2D", "size": [10, 1]}]},
        {"name": "switch", "components": [{"$type": "BoxCollider2D", "size": [1, 0.4], "isTrigger": true},
                                           {"$type": "Level", "objs": ["Door", "frame"]}]},
        {"name": "Door", "components": [{"$type": "CountingDoor"}]},
        {"name": "frame", "children": [{"name": "spikes", "components": [{"$type": "CountingDoor"}]}]},
        {"name": "rock", "tag": ")") + rockTag + R"(", "layer": )" + std::to_string(rockLayer) + R"(, "position": [0, 2],
         "components": [{"$type": "Body2D"}, {"$type": "CircleCollider2D", "radius": 0.2}]}
    ]})"), "switch fixture");
}
} // namespace

TEST(LevelSwitch, ARockLandingFiresItOnceAndItsDoorsActAMomentLater)
{
    Scene scene;
    SceneObject* level = scene.Instantiate(*SwitchLevel("Rock", 0));
    auto* door = level->node().Find("Door")->object().GetComponent<CountingDoor>();
    auto* spikes = level->node().Find("frame/spikes")->object().GetComponent<CountingDoor>();
    auto* sw = level->node().Find("switch")->object().GetComponent<Level>();
    double firedAt = -1;
    // At most 180 frames, or 3 s. The loop ends on the first frame that sees the switch fired, so
    // the doors can be checked before their delay is over.
    for (int i = 0; i < 180 && firedAt < 0; ++i) {
        scene.Frame(1.0f / 60);
        if (sw->didActivated) firedAt = scene.clock().time;
    }
    ASSERT_GT(firedAt, 0);
    EXPECT_EQ(sw->object().layer, Level::FIRED_LAYER);
    EXPECT_EQ(door->opened, 0) << "the doors wait 0.4 s";
    scene.RunFor(0.5f);
    EXPECT_EQ(door->opened, 1);
    EXPECT_EQ(spikes->opened, 1) << "an object without the interface passes it to its first child";
    // The rock rolls about on the switch: nothing fires again.
    level->node().Find("rock")->SetPosition({0, 1});
    // At height 1 the rock is clear of the trigger, so its fall enters the switch a second time.
    scene.RunFor(2.0f);
    EXPECT_EQ(door->opened, 1);
}

TEST(LevelSwitch, UntaggedObjectsOffTheSwitchLayerDoNotFireIt)
{
    // Either a firing tag or the trigger layer is enough. "Pin" shows that having a tag is not.
    const struct { const char* tag; int layer; bool fires; } cases[] = {
        {"Untagged", 0, false}, {"Coin", 0, true}, {"Weight", 0, true}, {"Untagged", Level::TRIGGER_LAYER, true}, {"Pin", 0, false}};
    for (auto& c : cases) {
        // A switch stays fired, so each case needs a scene of its own.
        Scene scene;
        SceneObject* level = scene.Instantiate(*SwitchLevel(c.tag, c.layer));
        scene.RunFor(2.0f);
        EXPECT_EQ(level->node().Find("switch")->object().GetComponent<Level>()->didActivated, c.fires) << c.tag << " on " << c.layer;
    }
}
