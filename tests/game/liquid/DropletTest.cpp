// Droplet rules in the real game scene: lava melting coins with a puff for the
// first and every fourth, and the decorations following the graphics setting.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefStore.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/hazards/EffectManager.h"
#include "game/liquid/Dropwell_Spawner.h"
#include "game/liquid/MetaballParticleClass.h"
#include "game/ui/SettingPanel.h"
#include "support/GameFixture.h"
#include "support/SoundLog.h"

using namespace qm;
using Json = nlohmann::json;

namespace {
// Takes the place of effect 0 (the smoke puff) and counts where it was started.
class PuffProbe : public EffectAbstract {
public:
    // Static because the game creates the probe from the prefab and the test holds no pointer to
    // it. It therefore outlives each test, so Play clears it before a new level.
    static std::vector<Vec3> shown;
    using EffectAbstract::Active;
    // This overload alone records a position. The other two are overridden to do nothing, so an
    // effect started through them would not add to the count.
    void Active(Vec3 pos) override { shown.push_back(pos); }
    void Active(Vec3, Rgba) override {}
    void Active(Vec3, Vec3) override {}
    static void Describe(FieldTable<PuffProbe>& f) { f.Base<EffectAbstract>(); }
};
std::vector<Vec3> PuffProbe::shown;
QM_COMPONENT(PuffProbe)

Json Wall(const std::string& name, float x, float y, float w, float h)
{
    return {{"name", name}, {"tag", "Ground"}, {"position", {x, y}}, {"components", {{{"$type", "BoxCollider2D"}, {"size", {w, h}}}}}};
}

// Puts the given pieces under "Dynamic" and the walls beside it, so a walk over the dynamic
// content meets the test's own pieces and no walls. The name "Level 1" matches the file that Play
// writes.
Json Level(const Json& dynamic)
{
    Json walls = Json::array({Wall("left", -1.8f, 0, 0.3f, 8), Wall("right", 1.8f, 0, 0.3f, 8), Wall("floor", 0, -3.5f, 3.9f, 0.3f)});
    return {{"name", "Level 1"},
            {"components", {{{"$type", "SimpleLevelMap"}}}},
            {"children", {{{"name", "master"}, {"children", {{{"name", "Dynamic"}, {"children", dynamic}}, {{"name", "walls"}, {"children", walls}}}}}}}};
}
} // namespace

class DropletTest : public test::GameFixture {
protected:
    // Files first, then Forget, then the game: a template cached by an earlier test would
    // otherwise hide the level and the probe prefab written here. SetUp(1, Block) has to agree
    // with the path "levels/Block/Level 1.json".
    void Play(const Json& level)
    {
        assets.Write("prefabs/effects/SmokePuff.json", R"({"name": "SmokePuff", "components": [{"$type": "PuffProbe"}]})");
        PuffProbe::shown.clear();
        assets.Write("levels/Block/Level 1.json", level.dump());
        Resources::Forget();
        StartGame();
        GameController::Instance->SetUp(1, GameMode::Block, false, false);
        RunFrames(3);
    }
    LevelMap* Map() { return GameController::Instance->levelManager->selectedLevelMap; }
};

TEST_F(DropletTest, LavaMeltsEveryCoinItTouchesWithAPuffForTheFirstAndEveryFourth)
{
    Json dynamic = Json::array();
    // The x positions run from -1.4 for coin 0 to -1.4 + 0.35 * 8 = 1.4 for coin 8, which keeps
    // the row between the walls at -1.8 and 1.8.
    for (int i = 0; i < 9; ++i) {
        // Real coins, held still on the floor so that every one of them meets the lava.
        dynamic.push_back({{"template", "prefabs/pieces/Coin"}, {"name", "coin " + std::to_string(i)}, {"active", true},
                           {"position", {-1.4f + 0.35f * static_cast<float>(i), -3.2f}},
                           {"components", {{{"$type", "Body2D"}, {"bodyType", "Static"}}}}});
    }
    dynamic.push_back({{"template", "prefabs/liquid/LavaEmitter"}, {"name", "Magma"}, {"position", {0, 0}},
                       {"components", {{{"$type", "Dropwell_Spawner"}, {"DropCount", 120}, {"spawnArea", {1.5, 1.0}}}}}});
    // The counter is static and would carry over from an earlier test in the same process. From 0,
    // the nine coins give puffs at 1, 5 and 9.
    MetaballParticleClass::COIN_COUNT = 0;
    Play(Level(dynamic));
    RunSeconds(3);
    // Melted coins are switched off but stay children of the dynamic content, so they can still be
    // found here by name.
    for (Node* c : Map()->dynamicContent->node().Children()) {
        if (c->object().name.rfind("coin ", 0) == 0) {
            EXPECT_FALSE(c->object().activeSelf()) << c->object().name << " melted";
        }
    }
    // Nine coins melt but the loss count stands at 4, since the verdict of -1 has fallen by then.
    // Melting and puffs go on after the verdict, which is why the ninth coin still gives the third
    // puff.
    EXPECT_EQ(Map()->totalDestroyedCoin, 4) << "each melted coin is a lost piece until the fourth loses the level";
    EXPECT_EQ(GameController::Instance->verdict, -1);
    ASSERT_EQ(PuffProbe::shown.size(), 3u) << "a puff for the 1st, 5th and 9th coin";
    for (const Vec3& p : PuffProbe::shown) EXPECT_LT(p.y, -2.8f) << "where the lava met the coins";
}

TEST_F(DropletTest, DecorationsFollowTheLowGraphicsSettingAtOnce)
{
    Play(Level(Json::array({{{"template", "prefabs/liquid/WaterEmitter"}, {"name", "blue water"}, {"position", {0, 0}},
                             {"components", {{{"$type", "Dropwell_Spawner"}, {"DropCount", 150}, {"spawnArea", {1.5, 1.0}}}}}}})));
    RunFrames(5);
    ASSERT_NE(SettingPanel::Instance, nullptr);
    Dropwell_Spawner* water = Map()->dynamicContent->GetComponentInChildren<Dropwell_Spawner>();
    // Reads the live state at each call and returns how many droplets carry a decoration and how
    // many of those are switched on. Droplets without one are skipped, so the two numbers are
    // equal when nothing is hidden.
    auto shown = [&] {
        int decorated = 0, visible = 0;
        for (const auto& d : water->WaterDropsClasses) {
            if (!d->waterObj) continue;
            ++decorated;
            visible += d->waterObj->activeSelf() ? 1 : 0;
        }
        return std::pair{decorated, visible};
    };
    const auto [decorated, visible] = shown();
    // Integer division makes the bounds 18 and 75, so 19 to 74 decorated droplets pass. One in
    // four of 150 would be about 37.
    EXPECT_GT(decorated, 150 / 8) << "about one water droplet in four carries a glint";
    EXPECT_LT(decorated, 150 / 2);
    EXPECT_EQ(visible, decorated);

    Prefs::SetInt("LowSettings", 1);
    // Writing the preference is followed by NotifyChanged, and no frame runs before the check, so
    // the decorations have to react within this call.
    SettingPanel::Instance->NotifyChanged();
    EXPECT_EQ(shown().second, 0) << "hidden in low graphics";
    Prefs::SetInt("LowSettings", 0);
    SettingPanel::Instance->NotifyChanged();
    // Compared with the count taken at the start: switching back shows the same decorations again
    // and adds or loses none.
    EXPECT_EQ(shown().second, decorated);
}

TEST_F(DropletTest, LandingsOnTheGroundSplashOnlyForTheFirstAndEveryFifth)
{
    // Ten droplets side by side drop onto the floor together: ten landings, two splashes.
    MetaballParticleClass::WATER_COUNT = 0;
    Play(Level(Json::array({{{"template", "prefabs/liquid/WaterEmitter"}, {"name", "blue water"}, {"position", {0, -1}},
                             {"components", {{{"$type", "Dropwell_Spawner"}, {"DropCount", 10}, {"spawnArea", {1.4, 0}}}}}}})));
    // Created after Play, so sounds from starting the game and the level are not in the count.
    test::SoundLog heard;
    RunSeconds(2);
    // With the counter starting at 0, landings 1 and 6 of the ten splash. Matching by prefix
    // accepts whichever clip below "water/" is played.
    EXPECT_EQ(heard.CountPrefix("water/"), 2);
}
