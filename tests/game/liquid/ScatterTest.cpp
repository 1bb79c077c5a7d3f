// Loose pieces scattered from the rock pool by level objects when they start.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/Body2D.h"
#include "engine/scene/Resources.h"
#include "game/core/GameController.h"
#include "game/liquid/RockSpawner.h"
#include "support/GameFixture.h"

using namespace qm;
using Json = nlohmann::json;

namespace {
// Wraps a single spawner as the one piece of a level that has no walls or floor, so pool objects
// in use come from that spawner.
Json Level(const Json& spawner)
{
    return {{"name", "Level 1"},
            {"components", {{{"$type", "SimpleLevelMap"}}}},
            {"children", {{{"name", "master"}, {"children", {{{"name", "Dynamic"}, {"children", {spawner}}}}}}}}};
}
} // namespace

class ScatterTest : public test::GameFixture {
protected:
    // The folder name is made from the same mode that goes to SetUp, so the level is found
    // whichever mode is under test.
    void Play(GameMode mode, const Json& spawner)
    {
        assets.Write(std::string("levels/") + ModeName(mode) + "/Level 1.json", Level(spawner).dump());
        Resources::Forget();
        StartGame();
        GameController::Instance->SetUp(1, mode, false, false);
        RunFrames(3);
    }
};

struct OreCase {
    GameMode mode;
    int pieces;
};
class RawGoldScatter : public ScatterTest, public testing::WithParamInterface<OreCase> {};

TEST_P(RawGoldScatter, TheTreasureModeGetsNineMoreOrePieces)
{
    Play(GetParam().mode, {{"name", "ore"}, {"position", {0.5, 1}}, {"components", {{{"$type", "RawGoldSpawner"}}}}});
    // List 4 holds the ore. The Gold mode expects 24 pieces and Block 15, which is the difference
    // of nine.
    EXPECT_EQ(RockSpawner::Instance->InUse(4), GetParam().pieces);
    EXPECT_EQ(RockSpawner::Instance->InUse(0), 0) << "only ore";
}
// The mode's name becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Modes, RawGoldScatter, testing::Values(OreCase{GameMode::Gold, 24}, OreCase{GameMode::Block, 15}),
                         [](const testing::TestParamInfo<OreCase>& i) { return std::string(ModeName(i.param.mode)); });

TEST_F(ScatterTest, OtherSpawnerScattersItsTypeAroundItselfAndSetsTheWeightAsked)
{
    Play(GameMode::Block, {{"name", "rocks"}, {"position", {-0.5, 2}},
                           {"components", {{{"$type", "OtherSpawner"}, {"amount", 6}, {"type", 0}, {"weight", 7}}}}});
    ASSERT_EQ(RockSpawner::Instance->InUse(0), 6);
    int near = 0;
    for (Node* c : RockSpawner::Instance->node().Children()) {
        SceneObject& o = c->object();
        // The pool keeps its free objects and its other types as children too, so those switched
        // off or not tagged "Rock" are passed over.
        if (!o.activeSelf() || o.tag != "Rock") continue;
        // The limit of 0.5 is wider than the scatter itself because the pieces have been pushing
        // each other for some frames since.
        near += (Vec2(o.node().Position()) - Vec2{-0.5f, 2}).Length() < 0.5f ? 1 : 0;
        EXPECT_FLOAT_EQ(o.GetComponent<Body2D>()->mass(), 7);
    }
    // Six is also the number in use, so no scattered piece is missing from the neighbourhood.
    EXPECT_EQ(near, 6) << "started within a tenth of the spawner, pushing each other apart since";
}
