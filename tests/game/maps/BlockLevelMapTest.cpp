// Kill-all levels with real enemies in the real game scene, under the block
// mode's map and the main series' water-and-lava map: the level is won when the
// last counted enemy dies, never before; and the block mode's interface offers
// no hint it cannot give.
#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/Character.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/maps/BlockLevelMap.h"
#include "support/GameFixture.h"

using namespace qm;

namespace {

// Builds small levels from JSON text, plays them in the game scene and kills the enemies by name
// while stepping time, reading the map's isFinished and the controller's verdict in between. Each
// case names the map component, the game mode that selects the level's folder, and whether the
// hint button should show. Play must run first in a test, since the helpers reach through the
// selected map.
struct MapCase {
    const char* name;
    const char* map;
    GameMode mode;
    bool hints;
};
// The test framework finds this by argument type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

class KillAll : public test::GameFixture, public testing::WithParamInterface<MapCase> {
protected:
    void Play(const std::string& dynamic)
    {
        StartGame();
        const std::string path = std::string("levels/") + ModeName(GetParam().mode) + "/Level 2.json";
        // `dynamic` is spliced into a JSON array, so its objects are joined by commas with none at
        // the end. The floor is 9 wide around x = 0, enough for enemies at -3 and 3, and its top
        // lies at -0.25 + 0.25 = 0.
        assets.Write(path, std::string(R"({"name": "Level 2", "components": [{"$type": ")") + GetParam().map +
                               R"("}], "children": [{"name": "master", "active": false, "children": [{"name": "Dynamic", "children": [)" + dynamic +
                               R"(]}, {"name": "floor", "tag": "Ground", "position": [0, -0.25], "components": [{"$type": "BoxCollider2D", "size": [9, 0.5]}]}]}]})");
        // Comes after the write and before SetUp, so that the level is read from the file just
        // written.
        Resources::Forget();
        GameController::Instance->SetUp(2, GetParam().mode, false, false);
        RunFrames(2);
        ASSERT_NE(LevelManager::Instance->selectedLevelMap.Get(), nullptr);
    }
    LevelMap& Map() { return *LevelManager::Instance->selectedLevelMap; }
    Character* Live(const std::string& name)
    {
        for (Node* c : Map().dynamicContent->node().Children()) {
            if (c->object().name == name) return c->object().GetComponent<Character>();
        }
        return nullptr;
    }
    int Verdict() { return GameController::Instance->verdict; }
};

// Far apart and each facing a wall of nothing: they stand and look, and nothing else happens.
const std::string ENEMIES = R"({"template": "prefabs/Goblin", "name": "g1", "position": [-3, 0.41]},
    {"template": "prefabs/Goblin", "name": "g2", "position": [0, 0.41]},
    {"template": "prefabs/Spider", "name": "s", "position": [3, 0.19]})";

TEST_P(KillAll, TheLevelIsWonWhenTheLastEnemyDiesAndNotBefore)
{
    Play(ENEMIES);
    Live("g1")->Kill(Vec3(0, 0, 0));
    Live("g2")->Kill(Vec3(0, 0, 0));
    RunSeconds(2.0f);
    EXPECT_FALSE(Map().isFinished) << "one enemy is still alive";
    EXPECT_EQ(Verdict(), 0);
    Live("s")->Kill(Vec3(0, 0, 0)); // a spider dies 0.6 s after it is struck
    // 0.5 s falls short of the spider's 0.6 s and the next 0.2 s passes it. The win is then about
    // 0.1 s old when the verdict must still be 0, and about 1.2 s old when it must be 1.
    RunSeconds(0.5f);
    EXPECT_FALSE(Map().isFinished);
    RunSeconds(0.2f);
    EXPECT_TRUE(Map().isFinished);
    EXPECT_EQ(Verdict(), 0) << "a second of grace";
    RunSeconds(1.1f);
    EXPECT_EQ(Verdict(), 1);
}

TEST_P(KillAll, EnemyDeathsDecideNothingWhereThereIsAPrincessToSave)
{
    Play(ENEMIES + R"(, {"template": "prefabs/Princess", "name": "p", "position": [1.5, 0.47]})");
    for (const char* e : {"g1", "g2", "s"}) Live(e)->Kill(Vec3(0, 0, 0));
    // Longer than the spider's 0.6 s and the second of grace together, so a win by deaths would
    // show by now.
    RunSeconds(2.5f);
    EXPECT_EQ(Verdict(), 0);
}

TEST_P(KillAll, TheHintButtonShowsOnlyWhereTheMapGivesHints)
{
    Play(ENEMIES);
    SceneObject* hint = scene->Find("Game/Panels/GameUI/BottomBar/HintButton");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->activeInHierarchy(), GetParam().hints);
}

// The names cross here: the case called BlockMode runs under GameMode::Goblin, and the main series
// under GameMode::Block.
INSTANTIATE_TEST_SUITE_P(Maps, KillAll,
                         testing::Values(MapCase{"BlockMode", "BlockLevelMap", GameMode::Goblin, false},
                                         MapCase{"MainSeries", "WaterLevelMap", GameMode::Block, true}),
                         [](const auto& i) { return std::string(i.param.name); });

// A suite of its own, so that it can be run with the block map alone: the cast in its test throws
// for any other map.
class BlockMap : public KillAll {};

TEST_P(BlockMap, ALevelWithoutAHeroIsWonByItsEnemiesDeathsAndANiffleIsNoEnemyHere)
{
    Play(R"({"template": "prefabs/Spider", "name": "s1", "position": [-2, 0.19]},
            {"template": "prefabs/Spider", "name": "s2", "position": [2, 0.19]},
            {"name": "n", "tag": "Niffle"})");
    auto& map = dynamic_cast<BlockLevelMap&>(Map());
    // The object tagged Niffle is left out of the count; WaterLevelMap does count one.
    EXPECT_EQ(map.goblinCount, 2);
    EXPECT_EQ(map.zoomInCharacter.Get(), Live("s1")) << "the first actor of the level";
    Live("s1")->Kill(Vec3(0, 0, 0));
    Live("s2")->Kill(Vec3(0, 0, 0));
    RunSeconds(2.0f);
    EXPECT_EQ(Verdict(), 1) << "a dead spider is neither the hero nor the princess";
}
INSTANTIATE_TEST_SUITE_P(Maps, BlockMap, testing::Values(MapCase{"BlockMode", "BlockLevelMap", GameMode::Goblin, false}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
