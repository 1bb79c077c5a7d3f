// Water and lava in the real game scene: the fixture levels of tests/fixtures
// played through the level flow, with their pools, real frames and physics.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/liquid/Dropwell_Spawner.h"
#include "game/liquid/MetaballParticleClass.h"
#include "game/liquid/RockSpawner.h"
#include "game/liquid/WaterSpawner.h"
#include "support/GameFixture.h"

using namespace qm;
using Json = nlohmann::json;

namespace {
// Returns a copy that a test may edit before it hands it to Play. A file that cannot be read makes
// the parser throw, which fails the test.
Json Fixture(const std::string& name)
{
    std::ifstream in(std::string(QM_TEST_FIXTURES) + "/levels/" + name + ".json");
    return Json::parse(in);
}
/// The fixture's emitter entries ("Dynamic" children with a Dropwell_Spawner).
Json& EmitterFields(Json& level, const std::string& name)
{
    // Relies on the fixtures' layout: the first child of the level's first child holds the pieces,
    // and the spawner is the first component of its object. The result refers into the caller's
    // level, so edits change that level directly.
    for (Json& o : level["children"][0]["children"][0]["children"])
        if (o.value("name", "") == name) return o["components"][0];
    throw std::runtime_error("no emitter " + name);
}
} // namespace

class LiquidTest : public test::GameFixture {
protected:
    void Play(const Json& level, const std::string& input = "pull pin at 1")
    {
        // Each level is played under this one name, so Forget has to drop the cached template
        // before the game starts, or a test could get the level of the one before.
        assets.Write("levels/Block/Level 1.json", level.dump());
        Resources::Forget();
        StartGame();
        ConnectPointer(*scene);
        GameController::Instance->SetUp(1, GameMode::Block, false, false);
        // The fixtures' pin is pulled by a finger a second into the level, as a player would.
        scene->System<InputSystem>().Play(std::make_shared<InputScript>(InputScript::Parse(input)));
        RunFrames(3);
        ASSERT_NE(Map(), nullptr);
    }
    LevelMap* Map() { return GameController::Instance->levelManager->selectedLevelMap; }
    // Looks the emitter up in the level being played at the time of the call, so after a Retry it
    // gives the new copy. It throws when there is none, since a gtest ASSERT cannot be used in a
    // function that returns a value.
    Dropwell_Spawner& Emitter(const std::string& name)
    {
        for (Dropwell_Spawner* e : Map()->dynamicContent->GetComponentsInChildren<Dropwell_Spawner>(true))
            if (e->object().name == name) return *e;
        throw std::runtime_error("no emitter " + name);
    }
    // Counts droplets that are lent out and switched on. Turned counts those lent out but switched
    // off, so no droplet is in both counts, and one that is back in the pool is in neither.
    static int InPlay(const Dropwell_Spawner& e)
    {
        int n = 0;
        for (const auto& d : e.WaterDropsClasses) n += d && d->Active() && d->object().activeSelf() ? 1 : 0;
        return n;
    }
    // Counts sleeping bodies among the lent droplets. Empty entries and droplets without a body
    // count as awake, so a result of 150 means that 150 real bodies sleep.
    static int Asleep(const Dropwell_Spawner& e)
    {
        int n = 0;
        for (const auto& d : e.WaterDropsClasses) n += d && d->Active() && d->Body() && d->Body()->IsSleeping() ? 1 : 0;
        return n;
    }
    // Compares world heights, so the tests can tell water that has passed a level such as y = 0
    // from water still held above it.
    static int Below(const Dropwell_Spawner& e, float y)
    {
        int n = 0;
        for (const auto& d : e.WaterDropsClasses) n += d && d->Active() && d->node().Position().y < y ? 1 : 0;
        return n;
    }
    static int Turned(const Dropwell_Spawner& e)
    {
        int n = 0;
        for (const auto& d : e.WaterDropsClasses) n += d && d->Active() && !d->object().activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(LiquidTest, WaterMeetingLavaHardensBothBodiesIntoRockPieces)
{
    Play(Fixture("water_and_lava"));
    Dropwell_Spawner& water = Emitter("blue water");
    Dropwell_Spawner& lava = Emitter("Magma");
    ASSERT_TRUE(lava.isMagma) << "named Magma";
    ASSERT_FALSE(water.isMagma);
    // With the three frames Play has already run, this ends shortly before the pin is pulled at 1
    // s. Both bodies are then fully poured but have not met.
    RunSeconds(0.8f);
    EXPECT_EQ(InPlay(water), 200);
    EXPECT_EQ(InPlay(lava), 200);
    EXPECT_FALSE(water.isRock || lava.isRock) << "kept apart by the pin";
    // Pool list 0 holds the rock pieces. As none is in use here, the count taken at the end comes
    // wholly from this meeting of water and lava.
    const int rocksBefore = RockSpawner::Instance->InUse(0);
    EXPECT_EQ(rocksBefore, 0);

    // The pin is pulled at 1 s; count the hiss as it starts, frame by frame.
    AudioSource& sfx = *SoundManager::Instance->SfxPlayer();
    std::vector<double> hisses;
    int sounding = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        RunFrames(1);
        int now = 0;
        for (const auto& s : sfx.OneShots()) now += s.clip.Name() == "smoke" ? 1 : 0;
        // A start shows as a rise in the number of clips sounding. Counts of 0, 1, 1, 0, 1 over
        // five frames record two times, for the second and the fifth frame, while a hiss that
        // merely goes on adds nothing.
        if (now > sounding) hisses.push_back(scene->clock().time);
        sounding = now;
    }
    EXPECT_TRUE(water.isRock);
    EXPECT_TRUE(lava.isRock);
    EXPECT_EQ(InPlay(water) + InPlay(lava), 0) << "every droplet of both bodies has hardened";
    // Hardening switches a droplet's object off but leaves the droplet active, so all 400 move
    // from InPlay to Turned.
    EXPECT_EQ(Turned(water) + Turned(lava), 400) << "hardened droplets stay lent (not poured again)";
    const int rocks = RockSpawner::Instance->InUse(0);
    // The bounds are 200 and 280 pieces around an expected 240, three fifths of 400.
    EXPECT_GE(rocks, 400 * 0.5) << "about three droplets in five leave a rock piece";
    EXPECT_LE(rocks, 400 * 0.7);
    ASSERT_FALSE(hisses.empty()) << "rock forming hisses";
    // Starts at the second hiss because each one is compared with the hiss before it. The small
    // allowance covers rounding in the clock times.
    for (size_t i = 1; i < hisses.size(); ++i) EXPECT_GE(hisses[i] - hisses[i - 1], 0.5 - 1e-3) << "hiss " << i;
}

TEST_F(LiquidTest, SeparatedRockSpreadsDropletByDropletAndTheBodiesStayLiquid)
{
    Json level = Fixture("water_and_lava");
    // Both emitters need the field here: the test expects neither body to harden as a whole when
    // the two meet.
    EmitterFields(level, "blue water")["separatedRock"] = true;
    EmitterFields(level, "Magma")["separatedRock"] = true;
    Play(level);
    Dropwell_Spawner& water = Emitter("blue water");
    Dropwell_Spawner& lava = Emitter("Magma");
    RunSeconds(2.0f); // the water has reached the lava
    // Turned serves as the measure of hardening, since a droplet that became rock stays lent with
    // its object off. Taking it twice, four seconds apart, shows growth and not just the first
    // contact.
    const int early = Turned(water) + Turned(lava);
    EXPECT_GT(early, 0) << "the droplets that met have hardened";
    EXPECT_GT(InPlay(water) + InPlay(lava), 200) << "the rest is still liquid";
    RunSeconds(4.0f);
    const int later = Turned(water) + Turned(lava);
    EXPECT_GT(later, early + 20) << "rock keeps spreading through touching rock pieces";
    EXPECT_FALSE(water.isRock) << "no emitter hardens as a whole";
    EXPECT_FALSE(lava.isRock);
}

TEST_F(LiquidTest, DisablingAnEmitterMidEmissionReturnsEveryDropletAndAReplayBorrowsTheSameOnes)
{
    Json level = Fixture("water_over_chamber");
    EmitterFields(level, "blue water")["Loop"] = true; // the emission runs until the emitter is restored
    Play(level);
    Dropwell_Spawner& water = Emitter("blue water");
    RunSeconds(0.5f);
    ASSERT_TRUE(water.IsSpawning());
    ASSERT_EQ(InPlay(water), 150);
    // The objects' addresses are kept in slot order. The emitter is replaced by the retry, but the
    // droplets belong to the pool, so the same addresses can be looked for afterwards.
    std::vector<SceneObject*> borrowed;
    for (const auto& o : water.WaterDropsObjects) borrowed.push_back(o);

    water.object().SetActive(false);
    EXPECT_FALSE(water.IsSpawning());
    int out = 0;
    // The emitter still lists its droplets after being disabled, but each must be both inactive
    // and switched off. A hardened droplet, still active, would not pass.
    for (const auto& d : water.WaterDropsClasses) out += !d->Active() && !d->object().activeSelf() ? 1 : 0;
    EXPECT_EQ(out, 150) << "all out of play, back in the pool";
    water.object().SetActive(true);
    RunSeconds(1.0f);
    EXPECT_EQ(InPlay(water), 0) << "prepared again, but an emitter pours only once";

    GameController::Instance->Retry();
    RunFrames(3);
    RunSeconds(0.5f);
    Dropwell_Spawner& again = Emitter("blue water");
    // Uses the address of the old emitter and nothing of its contents, as the retry has put a new
    // copy of the level in its place.
    ASSERT_NE(&again, &water);
    ASSERT_EQ(again.WaterDropsObjects.size(), borrowed.size());
    for (size_t i = 0; i < borrowed.size(); ++i) EXPECT_EQ(again.WaterDropsObjects[i].Get(), borrowed[i]) << "droplet " << i;
    EXPECT_EQ(InPlay(again), 150) << "the replay pours them again";
    // Count takes in free objects as well as lent ones, so 150 shows that the replay reused the
    // first set and did not add to the list.
    EXPECT_EQ(WaterSpawner::Instance->Count(0), 150) << "no droplet was made twice";
}

// The first value is written into the level file, the second is expected on each droplet. 5 stays
// 5, while 0 and -2 both become -1.
struct LifeTimeCase {
    float given, stored;
};
class LiquidLifeTime : public LiquidTest, public testing::WithParamInterface<LifeTimeCase> {};

TEST_P(LiquidLifeTime, IsCopiedToEachDropletWithNoneStoredAsMinusOne)
{
    Json level = Fixture("water_over_chamber");
    EmitterFields(level, "blue water")["LifeTime"] = GetParam().given;
    Play(level);
    RunSeconds(0.3f);
    Dropwell_Spawner& water = Emitter("blue water");
    // Checked first so that the loop below runs over a full set of 150 droplets and cannot pass on
    // an empty list.
    ASSERT_EQ(InPlay(water), 150);
    for (const auto& d : water.WaterDropsClasses) ASSERT_FLOAT_EQ(d->LifeTime, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Values, LiquidLifeTime, testing::Values(LifeTimeCase{5, 5}, LifeTimeCase{0, -1}, LifeTimeCase{-2, -1}),
                         [](const testing::TestParamInfo<LifeTimeCase>& i) { return "case" + std::to_string(i.index); });

TEST_F(LiquidTest, TheEndOfAnEmissionReachesTheListenersWiredInTheLayout)
{
    Json level = Fixture("water_over_chamber");
    Json& dynamic = level["children"][0]["children"][0]["children"];
    // The door's own timer is set to 100 s, far beyond this test, so a door that is off after 0.3
    // s was released by the emitter's event.
    dynamic.push_back({{"name", "door"}, {"components", {{{"$type", "TimedRelease"}, {"after", 100}}}}});
    // The fields are fetched after the door was pushed. Growing the array may move its entries, so
    // a reference taken earlier could have become invalid.
    EmitterFields(level, "blue water")["OnSpawnerAboutEnd"] = Json::array({{{"target", "door"}, {"method", "Release"}}});
    Play(level);
    SceneObject* door = Map()->dynamicContent->node().Find("door") ? &Map()->dynamicContent->node().Find("door")->object() : nullptr;
    ASSERT_NE(door, nullptr);
    RunSeconds(0.3f);
    EXPECT_EQ(InPlay(Emitter("blue water")), 150);
    EXPECT_FALSE(door->activeSelf()) << "the live copy's own door heard the end of the pour";
}

// Water held by the fixture's pin comes to rest and sleeps; pulling the pin wakes the whole heap in
// the frame the pin moves, and it pours as the same water kept awake by Box2D alone does.
TEST_F(LiquidTest, AHeapAtRestSleepsAndThePinPulledUnderItWakesItInThatFrameAndItPoursAsAwake)
{
    Play(Fixture("water_over_chamber"), "pull pin at 4");
    PhysicsWorld& world = PhysicsWorld::Of(*scene);
    // Slot 0 takes the result of the settling run and slot 1 that of the run kept awake, so the
    // two can be compared after the loop.
    int poured[2] = {};
    for (const bool settles : {true, false}) {
        SCOPED_TRACE(settles ? "settling" : "kept awake");
        if (!settles) {
            // Leaves the rest speed as it is and sets the second rest value to 0, which turns the
            // settling off for this pass. It is done before the retry so that the whole replay
            // runs without it.
            world.SetRest(world.RestSpeed(), 0);
            GameController::Instance->Retry();
            // The retry starts the level again, so the script has to be played again too for the
            // pin to be pulled at 4 s of this second run.
            scene->System<InputSystem>().Play(std::make_shared<InputScript>(InputScript::Parse("pull pin at 4")));
            RunFrames(3);
        }
        Dropwell_Spawner& water = Emitter("blue water");
        RunSeconds(3.5f);
        ASSERT_EQ(InPlay(water), 150);
        // The pin holds the water above y = 0. Nothing is below that height yet, so what is
        // counted there later has poured past the pin.
        ASSERT_EQ(Below(water, 0), 0) << "held on the pin";
        if (settles) EXPECT_EQ(Asleep(water), 150) << "at rest on the pin, every droplet sleeps";
        else EXPECT_LT(Asleep(water), 10) << "Box2D alone keeps a heap awake";

        Body2D* bar = nullptr;
        // The pin's bar is recognised by its kinematic body, the droplets and loose pieces being
        // moved by physics. If several matched, the last would be taken.
        for (Body2D* b : Map()->dynamicContent->GetComponentsInChildren<Body2D>())
            if (b->bodyType() == BodyType2D::Kinematic) bar = b;
        ASSERT_NE(bar, nullptr);
        const Vec2 rest = bar->Position();
        // Steps one frame at a time and stops at the first one in which the bar has moved, so the
        // next check looks at exactly that frame. The limit of 120 keeps a pin that is never
        // pulled from hanging the test.
        for (int i = 0; i < 120 && Distance(bar->Position(), rest) < 1e-4f; ++i) RunFrames(1);
        ASSERT_GT(Distance(bar->Position(), rest), 1e-4f) << "the pin was pulled";
        EXPECT_EQ(Asleep(water), 0) << "every droplet is awake in the frame the pin moved";
        RunSeconds(2.0f);
        poured[settles ? 0 : 1] = Below(water, 0);
    }
    EXPECT_GE(poured[0], 100) << "the water poured into the chamber";
    // Both runs are measured two seconds after the pin moved, so a difference of more than 8 of
    // the 150 droplets would mean that sleeping changes how the water flows.
    EXPECT_NEAR(poured[0], poured[1], 8) << "as much of it as when it never slept";
}

TEST_F(LiquidTest, SomethingLandingOnASleepingHeapWakesAllOfItInTheFrameItLands)
{
    // The pull at 100 s lies far beyond the test, so the pin cannot be what wakes the heap.
    Play(Fixture("water_over_chamber"), "pull pin at 100");
    Dropwell_Spawner& water = Emitter("blue water");
    RunSeconds(3.5f);
    ASSERT_EQ(Asleep(water), 150);
    // Starts below any real height so that the first droplet replaces it, and ends as the centre
    // of the highest droplet.
    float top = -1e9f;
    for (const auto& d : water.WaterDropsClasses) top = std::max(top, d->node().Position().y);

    SceneObject& weight = *scene->CreateObject("weight");
    weight.node().SetPosition({0, top + 1.5f, 0});
    Body2D& body = *weight.AddComponent<Body2D>();
    weight.AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});
    RunSeconds(0.2f);
    ASSERT_EQ(Asleep(water), 150) << "falling above the heap, not yet on it";
    int frames = 0;
    // Ends in the first frame in which at least one droplet has woken. Finding none asleep right
    // after it shows that the whole heap woke in that one frame.
    while (Asleep(water) == 150 && frames < 120) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(Asleep(water), 0) << "the whole heap woke at once";
    // Subtracting 0.2, half the side of the box, gives its lower edge. A weight centred 0.4 above
    // the top droplet has its edge at top + 0.2 and passes; waking while it was still higher than
    // top + 0.25 would fail.
    EXPECT_LE(body.node().Position().y - 0.2f, top + 0.25f) << "in the frame the weight reached it";
}

