// The water-and-lava map on small levels in the real game scene: what wins a
// level, the second of grace after a goal, and the hint and tutorial hand.
#include <gtest/gtest.h>

#include "game/actors/Character.h"
#include "game/actors/Hero.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/input/HandTut.h"
#include "game/input/MoveablePad.h"
#include "game/input/TouchSidePin.h"
#include "game/input/TouchPin.h"
#include "game/liquid/Dropwell_Spawner.h"
#include "game/maps/WaterLevelMap.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "support/GameFixture.h"

using namespace qm;

namespace {

// Feeds small levels written as JSON to the real game controller and reads the outcome from its
// verdict: 0 while undecided, 1 for a win, -1 for a loss. Play writes and starts a level; a test
// then acts on the live objects or calls the map directly, lets game time run, and compares. Map,
// Live and Verdict look up the current level at every call, so after a retry they reach the fresh
// copy, while a pointer kept from before it does not. Tests that loop over cases rebuild the whole
// scene between them.
class WaterMap : public test::GameFixture {
protected:
    /// Plays a main-mode level whose "Dynamic" group holds `dynamic` (JSON objects) and whose map
    /// component has the extra fields `mapFields`.
    void Play(const std::string& dynamic, const std::string& mapFields = "")
    {
        StartGame();
        // The extra fields are pasted straight after the quoted type name, so a non-empty
        // mapFields has to begin with a comma, as in `, "tutObjs": ["p2", "p1"]`. An empty one
        // leaves the object valid.
        assets.Write("levels/Block/Level 1.json", R"({"name": "Level 1", "components": [{"$type": "WaterLevelMap")" + mapFields +
                                                      R"(}], "children": [{"name": "master", "children": [{"name": "Dynamic", "children": [)" +
                                                      dynamic + "]}]}]}");
        // Every case writes its level to the same path, so the loaded resources are dropped after
        // the write and before SetUp; otherwise a level loaded for an earlier case could be played
        // again.
        Resources::Forget();
        GameController::Instance->SetUp(1, GameMode::Block, false, false);
        RunFrames(2);
        ASSERT_NE(Map(), nullptr);
    }
    WaterLevelMap* Map() { return dynamic_cast<WaterLevelMap*>(LevelManager::Instance->selectedLevelMap.Get()); }
    int Verdict() { return GameController::Instance->verdict; }
    // Searches only the direct children of the live Dynamic group and returns the first match. A
    // nested object needs a path through Find instead. Callers use the result at once, so the name
    // must exist in the level.
    SceneObject* Live(const std::string& name)
    {
        for (Node* c : Map()->dynamicContent->node().Children()) {
            if (c->object().name == name) return &c->object();
        }
        return nullptr;
    }
    // Marks the pin as done without a tap or any movement. The map finds out only when frames run,
    // which is why tests that follow the hand run two frames after a pull.
    void Pull(const std::string& pin) { Live(pin)->GetComponent<TouchPin>()->isDone = true; }
    /// The step the tutorial hand points at, and (when the scene has the hand) that it is shown there.
    std::string HandAt()
    {
        // The map's own answer is the reference and the hand object is checked against it: active
        // exactly when there is a step, and placed at that step's position. A mismatch fails the
        // test here, but the name is still returned to the caller.
        IHintCheckPoint* p = Map()->HandStep();
        if (HandTut* hand = HandTut::Instance) {
            EXPECT_EQ(hand->object().activeSelf(), p != nullptr);
            if (p) {
                EXPECT_EQ(hand->node().LocalPosition(), p->GetPos());
            }
        }
        // The step is known only by its hint interface, so the name is reached by a cast across to
        // Component. This works as long as whatever implements a step is also a component.
        return p ? dynamic_cast<Component*>(p)->object().name : "hidden";
    }
};

// Built without the hero prefab, so he is only a tagged node with the Hero component. That is
// enough where he merely has to exist or die; the cheering test needs his animation and uses the
// prefab.
const char* HERO = R"({"name": "hero", "tag": "Hero", "components": [{"$type": "Hero"}]})";

TEST_F(WaterMap, AGoalReachedIsALossIfTheHeroDiesWithinTheGraceSecond)
{
    // With the verdict due one second after the goal, deaths at 0.5 s and 0.95 s fall before it
    // and turn the win into a loss, while one at 1.2 s comes too late and the verdict stays 1.
    const struct {
        const char* name;
        float deathAfter; // seconds after the goal; < 0: the hero lives
        int verdict;
    } cases[] = {{"lives", -1, 1}, {"dies at 0.5 s", 0.5f, -1}, {"dies at 0.95 s", 0.95f, -1}, {"dies after the verdict", 1.2f, 1}};
    for (const auto& c : cases) {
        Play(HERO);
        Hero* hero = Live("hero")->GetComponent<Hero>();
        ASSERT_EQ(Map()->zoomInCharacter.Get(), hero) << "the camera follows the level's hero";
        Map()->Finish();
        if (c.deathAfter >= 0) {
            RunSeconds(c.deathAfter);
            hero->Die("gethit");
        }
        // In the "lives" case the Lose call below comes 0.5 s after the goal, still inside the
        // grace second, and yet 1 is expected. With the hero alive, a bare Lose does not overturn
        // a goal already reached.
        RunSeconds(0.5f);
        Map()->Lose(); // a late report changes nothing once decided
        RunSeconds(1.0f);
        EXPECT_EQ(Verdict(), c.verdict) << c.name;
        // The old scene is destroyed before the new one is made. Assigning directly would build
        // the new scene while the old one was still alive, and the game's objects are reached
        // through shared Instance pointers.
        scene.reset();
        scene = std::make_unique<Scene>();
    }
}

TEST_F(WaterMap, ALossIsReportedOneSecondLater)
{
    // The two readings, at 0.9 s and 1.1 s, close in on the one-second delay from both sides.
    Play(HERO);
    Map()->Lose();
    RunSeconds(0.9f);
    EXPECT_EQ(Verdict(), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(Verdict(), -1);
}

TEST_F(WaterMap, OnlyKillAllLevelsAreWonByEnemyDeathsAndOnlyWhenTheLastCountedOneDies)
{
    const std::string goblin = R"({"name": "g1", "tag": "Goblin"}, {"name": "g2", "tag": "Goblin"}, {"name": "s", "tag": "Spider"})";
    // Three enemies need three reports, so two leave the level open. The inactive g3 must not
    // raise the number to four, or three deaths would no longer win. Levels with another goal get
    // five reports, more than they have enemies, to show that no number of deaths decides them;
    // the level without enemies shows that reports against a count of zero do not win either.
    const struct {
        const char* name;
        std::string dynamic;
        int deaths, verdict;
    } cases[] = {
        {"two goblins and a spider", goblin, 3, 1},
        {"two of three dead", goblin, 2, 0},
        {"an inactive goblin is not counted", goblin + R"(, {"name": "g3", "tag": "Goblin", "active": false})", 3, 1},
        {"with a princess", goblin + R"(, {"name": "p", "tag": "Princess"})", 5, 0},
        {"with a chest", goblin + R"(, {"name": "c", "tag": "Chest"})", 5, 0},
        {"with a gold goal", goblin + R"(, {"name": "GoalSpawner 1"})", 5, 0},
        {"with a lava wall", goblin + R"(, {"name": "w", "tag": "Lavawall"})", 5, 0},
        {"no enemies", R"({"name": "rock", "tag": "Rock"})", 5, 0},
    };
    for (const auto& c : cases) {
        Play(std::string(HERO) + ", " + c.dynamic);
        // The enemies here are bare tagged nodes that never die. Calling Check stands for each
        // death report, so the result rests on the number of reports and not on which enemies are
        // still active.
        for (int i = 0; i < c.deaths; ++i) Map()->Check();
        RunSeconds(1.2f);
        EXPECT_EQ(Verdict(), c.verdict) << c.name;
        scene.reset();
        scene = std::make_unique<Scene>();
    }
}

// A stand-in enemy: when it dies it leaves the level and tells the map, as every enemy does.
class CountedEnemy : public Component {
public:
    // The map is looked up at the moment of death, so after a retry the report goes to the new
    // copy. The enemy goes inactive before it reports, so it is already out of the level when
    // Check runs.
    void Die()
    {
        LevelMap* map = LevelManager::Instance ? LevelManager::Instance->selectedLevelMap.Get() : nullptr;
        object().SetActive(false);
        if (map) map->Check();
    }
};
// Makes the class known by name, so that the level JSON can create it with "$type":
// "CountedEnemy".
QM_COMPONENT(CountedEnemy)

TEST_F(WaterMap, ARetryCountsTheEnemiesAndTheLostGoldOfTheFreshCopyOnly)
{
    const std::string enemies = R"({"name": "g1", "tag": "Goblin", "components": [{"$type": "CountedEnemy"}]},
                                   {"name": "g2", "tag": "Goblin", "components": [{"$type": "CountedEnemy"}]})";
    // The numbers are chosen so that a count carried over the retry would show. One kill before
    // and one after would add up to both goblins and a win, but 0 is expected. Three coins before
    // and one after would make four, which loses when all four fall in one play, as the last case
    // shows.
    const struct {
        const char* name;
        int killsBefore, coinsBefore; // before the retry
        int killsAfter, coinsAfter;   // after it
        int verdict;                  // of the retried play
    } cases[] = {
        {"won, retried and won again", 2, 0, 2, 0, 1},
        {"one of two killed, retried, one killed", 1, 0, 1, 0, 0},
        {"three gold pieces lost, retried, one lost", 0, 3, 0, 1, 0},
        {"three gold pieces lost, retried, four lost", 0, 3, 0, 4, -1},
    };
    // Kills up to n goblins that are still active, g1 first. The names are looked up on each call,
    // so after a retry the same lambda acts on the new goblins.
    auto kill = [&](int n) {
        for (const char* name : {"g1", "g2"}) {
            if (n > 0 && Live(name)->activeSelf()) {
                Live(name)->GetComponent<CountedEnemy>()->Die();
                --n;
            }
        }
    };
    for (const auto& c : cases) {
        Play(std::string(HERO) + ", " + enemies);
        kill(c.killsBefore);
        for (int i = 0; i < c.coinsBefore; ++i) Map()->DestroyCoin();
        // Longer than the one-second delay, so a win earned before the retry has been given by now
        // and the retry has a real verdict to clear.
        RunSeconds(1.5f);
        GameController::Instance->Retry();
        RunFrames(2);
        EXPECT_EQ(Verdict(), 0) << c.name << ": the retried level is undecided";
        kill(c.killsAfter);
        for (int i = 0; i < c.coinsAfter; ++i) Map()->DestroyCoin();
        RunSeconds(1.5f);
        EXPECT_EQ(Verdict(), c.verdict) << c.name;
        scene.reset();
        scene = std::make_unique<Scene>();
    }
}

TEST_F(WaterMap, ClassifiesTheLevelFromTheDynamicGroup)
{
    Play(R"({"name": "GoalSpawner"}, {"name": "p", "tag": "Princess"}, {"name": "GoalSpawner 2"}, {"name": "g", "tag": "Niffle"})");
    EXPECT_TRUE(Map()->isPrincess);
    EXPECT_TRUE(Map()->isGold) << "a gold goal after the princess still counts";
    // The only enemy in this level is tagged Niffle, so that tag has to count among the goblins,
    // and exactly once.
    EXPECT_TRUE(Map()->isGoblin);
    EXPECT_EQ(Map()->goblinCount, 1);
    EXPECT_FALSE(Map()->isChest);
}

TEST_F(WaterMap, NumbersTheBodiesOfWaterAndLavaEachFromZero)
{
    // Both first emitters carry the id 7, which the numbering must overwrite. The inactive "blue
    // off" takes no number, so "blue low", although nested in a group, becomes water 1 and not 2.
    // Lava counts separately and gets 0 and 1 as well.
    Play(R"({"template": "prefabs/liquid/WaterEmitter", "name": "blue top", "components": [{"$type": "Dropwell_Spawner", "DropCount": 5, "id": 7}]},
            {"template": "prefabs/liquid/LavaEmitter", "name": "Magma left", "components": [{"$type": "Dropwell_Spawner", "DropCount": 5, "id": 7}]},
            {"template": "prefabs/liquid/WaterEmitter", "name": "blue off", "active": false},
            {"name": "group", "children": [{"template": "prefabs/liquid/WaterEmitter", "name": "blue low", "components": [{"$type": "Dropwell_Spawner", "DropCount": 5}]}]},
            {"template": "prefabs/liquid/LavaEmitter", "name": "Magma right", "components": [{"$type": "Dropwell_Spawner", "DropCount": 5}]})");
    const struct {
        const char* path;
        int id;
    } cases[] = {{"blue top", 0}, {"Magma left", 0}, {"group/blue low", 1}, {"Magma right", 1}};
    for (const auto& c : cases) {
        Node* o = Map()->dynamicContent->node().Find(c.path);
        ASSERT_NE(o, nullptr) << c.path;
        EXPECT_EQ(o->object().GetComponent<Dropwell_Spawner>()->id, c.id) << c.path;
    }
}

// The third name holds the dot that ends the walk, with p3 behind it as a step that must never be
// reached. The list has no trailing comma, so a test can append more objects. The pins all stand
// at different places, so a hand at the wrong pin fails the position check in HandAt.
const char* PINS = R"({"template": "prefabs/Pin", "name": "p1", "position": [-2, 0]},
                      {"template": "prefabs/Pin", "name": "p2", "position": [-1, 1]},
                      {"template": "prefabs/Pin", "name": "gate.last", "position": [1, 0]},
                      {"template": "prefabs/Pin", "name": "p3", "position": [2, 0]})";

TEST_F(WaterMap, TheHintWalksTheOpenStepsInOrderAndStopsAtANameWithADot)
{
    Play(PINS);
    Map()->ShowHint();
    EXPECT_EQ(HandAt(), "p1");
    Pull("p1");
    RunFrames(2);
    EXPECT_EQ(HandAt(), "p2") << "the hand moves on by itself";
    Pull("p2");
    RunFrames(2);
    EXPECT_EQ(HandAt(), "hidden") << "p3 lies beyond the step named with a dot";

    // A retry starts from a fresh copy: everything is open again; steps done out of order are skipped.
    GameController::Instance->Retry();
    RunFrames(2);
    // With p2 already out, pulling p1 leaves no open step before the dot, so the hand hides
    // instead of moving on to p2.
    Pull("p2");
    Map()->ShowHint();
    Map()->ShowHint(); // asking twice points once
    EXPECT_EQ(HandAt(), "p1");
    Pull("p1");
    RunFrames(2);
    EXPECT_EQ(HandAt(), "hidden");
}

TEST_F(WaterMap, TheTutorialHandPointsAtEachStepInTurnAndRestartsOnRetry)
{
    // The tutorial list names p2 before p1, the reverse of their order in the level, so the hand
    // must follow the list and not the children.
    Play(PINS, R"(, "tutObjs": ["p2", "p1"])");
    for (int play = 0; play < 2; ++play) {
        EXPECT_EQ(HandAt(), "hidden");
        RunSeconds(0.25f);
        EXPECT_EQ(HandAt(), "p2") << "play " << play;
        Pull("p2");
        RunFrames(2);
        EXPECT_EQ(HandAt(), "hidden");
        RunSeconds(0.45f);
        EXPECT_EQ(HandAt(), "p1");
        Pull("p1");
        RunFrames(2);
        EXPECT_EQ(HandAt(), "hidden");
        GameController::Instance->Retry();
        // Only one frame runs after the retry, so the next round still finds the hand hidden,
        // before its opening delay has passed.
        RunFrames(1);
    }
}

TEST_F(WaterMap, TheTutorialHandTapsASidePinAndShowsAPadDraggedToItsFarEnd)
{
    Play(R"({"template": "prefabs/SidePin", "name": "gate", "position": [-1, 1]},
            {"template": "prefabs/Pad", "name": "lift", "position": [-1, -1], "children": [{"name": "end", "position": [0, 1.5]}]})",
         R"(, "tutObjs": ["gate", "lift"])");
    TouchSidePin& gate = *Live("gate")->GetComponent<TouchSidePin>();
    MoveablePad& pad = *Live("lift")->GetComponent<MoveablePad>();
    RunSeconds(0.25f);
    EXPECT_EQ(HandAt(), "gate") << "a side pin is tapped where its bolt is";
    ASSERT_NE(HandTut::Instance, nullptr);
    EXPECT_FALSE(HandTut::Instance->IsDragging());
    gate.Tap();
    RunFrames(2);
    EXPECT_EQ(HandAt(), "hidden");
    RunSeconds(0.45f);
    HandTut& hand = *HandTut::Instance;
    EXPECT_TRUE(hand.object().activeSelf());
    EXPECT_TRUE(hand.IsDragging()) << "at a pad the hand shows the drag";
    EXPECT_EQ(Vec2(hand.node().LocalPosition()), pad.GrabPoint());
    // Half-way through a drag the hand is pressed on its way to the far end.
    Node& finger = *hand.node().Find("hand");
    float farthest = 0;
    for (int i = 0; i < 140; ++i) {
        RunFrames(1);
        // The largest value is kept because the last frame may catch the finger at any point of
        // its stroke.
        farthest = std::max(farthest, finger.LocalPosition().y);
    }
    EXPECT_NEAR(farthest, 1.5f, 0.05f) << "the stroke reaches the end of the track";

    // The pad's body is put at the end of its track directly, without a drag; the frames after it
    // let the map notice.
    pad.Body()->SetPosition(pad.End(1));
    RunFrames(3);
    EXPECT_FALSE(hand.object().activeSelf()) << "done once the pad rests at its far end";
    Map()->ShowHint();
    EXPECT_EQ(HandAt(), "hidden") << "the hint never points at a pad";
}

TEST_F(WaterMap, AManualStartLevelSendsTheHeroOffOnceEveryStepBeforeTheDotIsDone)
{
    Play(std::string(PINS) + R"(, {"name": "hero", "tag": "Hero", "position": [-2, 3], "components": [{"$type": "Hero"}]})",
         R"(, "isCheckWinManual": true)");
    Hero* hero = Live("hero")->GetComponent<Hero>();
    Pull("p1");
    // Nearly twice the 1.1 s that is enough once p2 is out, so it is the open step that holds the
    // hero back and not a delay still running.
    RunSeconds(2.0f);
    EXPECT_FALSE(hero->IsFollowingPath()) << "p2 is still in";
    Pull("p2"); // p3 lies beyond the step named with a dot and does not count
    RunSeconds(1.1f);
    EXPECT_TRUE(hero->IsFollowingPath());
}

TEST_F(WaterMap, AKillAllWinMakesTheHeroCheerASecondAfterTheVerdict)
{
    // The floor's top lies at -0.1 + 0.1 = 0, and the hero is placed 0.47 above it. The half
    // second that follows lets him settle before the only goblin is reported dead.
    Play(R"({"template": "prefabs/Hero", "name": "hero", "position": [0, 0.47]}, {"name": "g", "tag": "Goblin"},
            {"name": "floor", "components": [{"$type": "BoxCollider2D", "size": [4, 0.2]}], "position": [0, -0.1]})");
    Hero* hero = Live("hero")->GetComponent<Hero>();
    RunSeconds(0.5f);
    Map()->Check();
    RunSeconds(1.1f);
    EXPECT_EQ(Verdict(), 1);
    EXPECT_NE(hero->anim->CurrentAnimation(), "win");
    RunSeconds(1.0f);
    EXPECT_EQ(hero->anim->CurrentAnimation(), "win");
}

TEST_F(WaterMap, TheTutorialOverlayShowsAtSetUpAndHidesAtTheFirstRelease)
{
    StartGame();
    // Written out here because the overlay is a node beside "master", where Play cannot put one.
    // It starts inactive, so finding it active proves that setting up the level showed it.
    assets.Write("levels/Block/Level 1.json", R"({"name": "Level 1", "components": [{"$type": "WaterLevelMap", "tutObj": "tip"}],
        "children": [{"name": "master", "children": [{"name": "Dynamic", "children": []}]}, {"name": "tip", "active": false}]})");
    Resources::Forget();
    GameController::Instance->SetUp(1, GameMode::Block, false, false);
    RunFrames(2);
    ASSERT_TRUE(Map()->tutObj);
    EXPECT_TRUE(Map()->tutObj->activeSelf());
    // No event is passed, so the map's OnDrag has to work without one.
    Map()->OnDrag(nullptr);
    EXPECT_FALSE(Map()->tutObj->activeSelf());
}

} // namespace
