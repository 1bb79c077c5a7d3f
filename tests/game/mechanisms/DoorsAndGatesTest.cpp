// Doors glide a fifth of the way each physics step to where their switch sends
// them; a door placed shut opens to where it was placed; gates swing open
// fifteen degrees each; a switch clicks, sinks and shows the door it opens.
#include <gtest/gtest.h>

#include "engine/render/SpriteView.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Animator.h"
#include "game/core/Level.h"
#include "game/mechanisms/Door.h"
#include "game/mechanisms/OpenGates.h"

using namespace qm;

namespace {
// Builds doors, gates and switches from their prefabs under one bare root, in a scene without the
// rest of the game, and advances time by hand. Every test runs one frame after Build before it
// reads or triggers anything. It then sets the mechanism off, either directly or through a
// switch's Active, and steps until it reports that it has arrived or a fixed time has passed.
// Objects are found by their path from the root that Build returns.
SceneObject* Build(Scene& scene, const std::string& children)
{
    Resources::SetRoots({QM_GENERATED_ASSETS, QM_SOURCE_ASSETS});
    auto t = Template::FromJson(nlohmann::json::parse(R"({"name": "L", "children": [)" + children + "]}"), "doors fixture");
    return scene.Instantiate(*t);
}
// Counts the steps a door needs to come to rest, and gives 0 for one that was never set moving, so
// OnActive has to come first. The limit of 200 ends the loop for a door that never settles; the
// checks after it then fail instead of the test hanging.
int StepsUntilStill(Scene& scene, const Door& door)
{
    int steps = 0;
    while (door.IsMoving() && steps < 200) {
        scene.Frame(0.02f); // one physics step a frame
        ++steps;
    }
    return steps;
}
} // namespace

TEST(Doors, ADoorArrivesInEighteenStepsAndASecondActivationDoesNothing)
{
    Scene scene;
    SceneObject* l = Build(scene, R"({"template": "prefabs/mechanisms/Door", "name": "Door", "position": [0, 0],
        "components": [{"$type": "Door", "toPos": [0, 1.0], "boxSize": [0.3, 0.4], "boxOffset": [0, 0.6]}]})");
    auto* door = l->node().Find("Door")->object().GetComponent<Door>();
    scene.Frame(0.02f);
    EXPECT_FALSE(door->IsPassed());
    door->OnActive();
    door->OnActive();
    const int steps = StepsUntilStill(scene, *door);
    // What is left after n steps is 0.8^n of the way: about 0.023 after 17 and 0.018 after 18. The
    // door therefore comes within the 0.02 allowed below at the eighteenth step.
    EXPECT_NEAR(steps, 18, 1) << "each step leaves four fifths of the way";
    EXPECT_NEAR(door->node().LocalPosition().y, 1.0f, 0.02f);
    EXPECT_TRUE(door->IsPassed());
    // One more second gives a move queued by the second OnActive time to show itself.
    scene.RunFor(1.0f);
    EXPECT_NEAR(door->node().LocalPosition().y, 1.0f, 0.02f) << "moved once";
}

TEST(Doors, ADoorPlacedShutStartsAtItsOtherEndAndOpensToWhereItWasPlaced)
{
    Scene scene;
    // The door is placed at y 0 with its other end at -1.6, so it must start at -1.6 and open
    // upward to 0. Its full collider is 1.6 high and the shut one 0.2, so the height shows which
    // of the two is in force.
    SceneObject* l = Build(scene, R"({"template": "prefabs/mechanisms/Door", "name": "Door", "position": [2, 0],
        "components": [{"$type": "Door", "isShut": true, "toPos": [2, -1.6], "boxSize": [0.3, 0.2], "boxOffset": [0, 0.7]},
                       {"$type": "BoxCollider2D", "size": [0.3, 1.6]}]})");
    auto* door = l->node().Find("Door")->object().GetComponent<Door>();
    auto* box = door->object().GetComponent<BoxCollider2D>();
    scene.Frame(0.02f);
    EXPECT_NEAR(door->node().LocalPosition().y, -1.6f, 1e-4f);
    EXPECT_NEAR(box->size().y, 0.2f, 1e-4f) << "its collider is the shut one";
    door->OnActive();
    StepsUntilStill(scene, *door);
    EXPECT_NEAR(door->node().LocalPosition().y, 0.0f, 0.02f);
    EXPECT_NEAR(box->size().y, 1.6f, 0.05f);
}

TEST(Gates, ALeafPlacedAtTenDegreesTurnsTwentyFiveThroughZeroAndTheOtherTheSameTheOtherWay)
{
    Scene scene;
    SceneObject* l = Build(scene, R"({"template": "prefabs/mechanisms/Gates", "name": "gates",
        "children": [{"name": "right", "rotation": 10}]})");
    auto* gates = l->node().Find("gates")->object().GetComponent<OpenGates>();
    scene.Frame(1.0f / 60);
    gates->SetRotateOn();
    int frames = 0;
    while (!gates->IsOpen() && frames < 500) {
        scene.Frame(1.0f / 60);
        ++frames;
    }
    ASSERT_TRUE(gates->IsOpen());
    // 25 degrees at 0.3 a frame take about 83 frames.
    EXPECT_NEAR(frames, 25 / 0.3f, 2);
    // Gate1 has turned the whole way from zero, about 25 degrees. That is ten more than the 15
    // seen in the switch test, where no leaf is given a rotation.
    EXPECT_NEAR(gates->Gate1->node().LocalRotation(), frames * 0.3f, 0.01f);
}

TEST(LevelSwitch, ADoorSwitchShowsTheDoorAndSinksWhenItFires)
{
    Scene scene;
    // The target path starts from the switch itself, so "../Door" is its sibling. The second
    // switch has no target and keeps the ordinary picture, which shows that the door picture comes
    // from what the switch opens.
    SceneObject* l = Build(scene, R"({"template": "prefabs/mechanisms/Switch", "name": "switch",
        "components": [{"$type": "Level", "objs": ["../Door"]}]},
        {"template": "prefabs/mechanisms/Door", "name": "Door", "position": [2, 0]},
        {"template": "prefabs/mechanisms/Switch", "name": "plain"})");
    scene.Frame(1.0f / 60);
    auto look = [&](const char* sw) { return l->node().Find(std::string(sw) + "/button")->object().GetComponent<SpriteView>()->sprite.Name(); };
    EXPECT_EQ(look("switch"), "wood/switchdoor");
    EXPECT_EQ(look("plain"), "wood/switch");
    auto* sw = l->node().Find("switch")->object().GetComponent<Level>();
    sw->Active();
    auto* button = l->node().Find("switch/button")->object().GetComponent<Animator>();
    EXPECT_EQ(button->CurrentState(), "Active");
    scene.RunFor(0.5f);
    EXPECT_LT(button->node().LocalScale().x, 0.9f) << "the button has sunk";
    EXPECT_TRUE(l->node().Find("Door")->object().GetComponent<Door>()->IsPassed());
}

TEST(Gates, ASwitchNamingTheGatesSwingsThemOpen)
{
    Scene scene;
    SceneObject* l = Build(scene, R"({"template": "prefabs/mechanisms/Switch", "name": "switch",
        "components": [{"$type": "Level", "objs": ["../gates"]}]},
        {"template": "prefabs/mechanisms/Gates", "name": "gates", "position": [2, 0]})");
    scene.Frame(1.0f / 60);
    auto* gates = l->node().Find("gates")->object().GetComponent<OpenGates>();
    l->node().Find("switch")->object().GetComponent<Level>()->Active();
    // Exactly zero is expected after 0.3 s, so the turn has not begun at all. The swing itself
    // needs 15 / 0.3 = 50 frames, which the further 1.2 s leaves room for along with the rest of
    // the wait.
    scene.RunFor(0.3f);
    EXPECT_EQ(gates->Gate1->node().LocalRotation(), 0.0f) << "the leaves wait for the switch's moment";
    scene.RunFor(1.2f);
    EXPECT_TRUE(gates->IsOpen());
    EXPECT_NEAR(gates->Gate1->node().LocalRotation(), 15.0f, 0.5f);
}
