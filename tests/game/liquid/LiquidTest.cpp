// Water and lava in the real game scene: the fixture levels of tests/fixtures
// played through the level flow, with their pools, real frames and physics.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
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
Json Fixture(const std::string& name)
{
    std::ifstream in(std::string(QM_TEST_FIXTURES) + "/levels/" + name + ".json");
    return Json::parse(in);
}
/// The fixture's emitter entries ("Dynamic" children with a Dropwell_Spawner).
Json& EmitterFields(Json& level, const std::string& name)
{
    for (Json& o : level["children"][0]["children"][0]["children"])
        if (o.value("name", "") == name) return o["components"][0];
    throw std::runtime_error("no emitter " + name);
}
} // namespace

class LiquidTest : public test::GameFixture {
protected:
    void Play(const Json& level)
    {
        assets.Write("levels/Block/Level 1.json", level.dump());
        Resources::Forget();
        StartGame();
        ConnectPointer(*scene);
        GameController::Instance->SetUp(1, GameMode::Block, false, false);
        // The fixtures' pin is pulled by a finger a second into the level, as a player would.
        scene->System<InputSystem>().Play(std::make_shared<InputScript>(InputScript::Parse("pull pin at 1")));
        RunFrames(3);
        ASSERT_NE(Map(), nullptr);
    }
    LevelMap* Map() { return GameController::Instance->levelManager->selectedLevelMap; }
    Dropwell_Spawner& Emitter(const std::string& name)
    {
        for (Dropwell_Spawner* e : Map()->dynamicContent->GetComponentsInChildren<Dropwell_Spawner>(true))
            if (e->object().name == name) return *e;
        throw std::runtime_error("no emitter " + name);
    }
    static int InPlay(const Dropwell_Spawner& e)
    {
        int n = 0;
        for (const auto& d : e.WaterDropsClasses) n += d && d->Active() && d->object().activeSelf() ? 1 : 0;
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
    RunSeconds(0.8f);
    EXPECT_EQ(InPlay(water), 200);
    EXPECT_EQ(InPlay(lava), 200);
    EXPECT_FALSE(water.isRock || lava.isRock) << "kept apart by the pin";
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
        if (now > sounding) hisses.push_back(scene->clock().time);
        sounding = now;
    }
    EXPECT_TRUE(water.isRock);
    EXPECT_TRUE(lava.isRock);
    EXPECT_EQ(InPlay(water) + InPlay(lava), 0) << "every droplet of both bodies has hardened";
    EXPECT_EQ(Turned(water) + Turned(lava), 400) << "hardened droplets stay lent (not poured again)";
    const int rocks = RockSpawner::Instance->InUse(0);
    EXPECT_GE(rocks, 400 * 0.5) << "about three droplets in five leave a rock piece";
    EXPECT_LE(rocks, 400 * 0.7);
    ASSERT_FALSE(hisses.empty()) << "rock forming hisses";
    for (size_t i = 1; i < hisses.size(); ++i) EXPECT_GE(hisses[i] - hisses[i - 1], 0.5 - 1e-3) << "hiss " << i;
}

TEST_F(LiquidTest, SeparatedRockSpreadsDropletByDropletAndTheBodiesStayLiquid)
{
    Json level = Fixture("water_and_lava");
    EmitterFields(level, "blue water")["separatedRock"] = true;
    EmitterFields(level, "Magma")["separatedRock"] = true;
    Play(level);
    Dropwell_Spawner& water = Emitter("blue water");
    Dropwell_Spawner& lava = Emitter("Magma");
    RunSeconds(2.0f); // the water has reached the lava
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
    std::vector<SceneObject*> borrowed;
    for (const auto& o : water.WaterDropsObjects) borrowed.push_back(o);

    water.object().SetActive(false);
    EXPECT_FALSE(water.IsSpawning());
    int out = 0;
    for (const auto& d : water.WaterDropsClasses) out += !d->Active() && !d->object().activeSelf() ? 1 : 0;
    EXPECT_EQ(out, 150) << "all out of play, back in the pool";
    water.object().SetActive(true);
    RunSeconds(1.0f);
    EXPECT_EQ(InPlay(water), 0) << "prepared again, but an emitter pours only once";

    GameController::Instance->Retry();
    RunFrames(3);
    RunSeconds(0.5f);
    Dropwell_Spawner& again = Emitter("blue water");
    ASSERT_NE(&again, &water);
    ASSERT_EQ(again.WaterDropsObjects.size(), borrowed.size());
    for (size_t i = 0; i < borrowed.size(); ++i) EXPECT_EQ(again.WaterDropsObjects[i].Get(), borrowed[i]) << "droplet " << i;
    EXPECT_EQ(InPlay(again), 150) << "the replay pours them again";
    EXPECT_EQ(WaterSpawner::Instance->Count(0), 150) << "no droplet was made twice";
}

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
    ASSERT_EQ(InPlay(water), 150);
    for (const auto& d : water.WaterDropsClasses) ASSERT_FLOAT_EQ(d->LifeTime, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Values, LiquidLifeTime, testing::Values(LifeTimeCase{5, 5}, LifeTimeCase{0, -1}, LifeTimeCase{-2, -1}),
                         [](const testing::TestParamInfo<LifeTimeCase>& i) { return "case" + std::to_string(i.index); });

TEST_F(LiquidTest, TheEndOfAnEmissionReachesTheListenersWiredInTheLayout)
{
    Json level = Fixture("water_over_chamber");
    Json& dynamic = level["children"][0]["children"][0]["children"];
    dynamic.push_back({{"name", "door"}, {"components", {{{"$type", "TimedRelease"}, {"after", 100}}}}});
    EmitterFields(level, "blue water")["OnSpawnerAboutEnd"] = Json::array({{{"target", "door"}, {"method", "Release"}}});
    Play(level);
    SceneObject* door = Map()->dynamicContent->node().Find("door") ? &Map()->dynamicContent->node().Find("door")->object() : nullptr;
    ASSERT_NE(door, nullptr);
    RunSeconds(0.3f);
    EXPECT_EQ(InPlay(Emitter("blue water")), 150);
    EXPECT_FALSE(door->activeSelf()) << "the live copy's own door heard the end of the pour";
}
