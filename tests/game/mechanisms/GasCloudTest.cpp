// Gas clouds on a small stage, with the game's own gas particles from the rock
// pool, real frames and physics: what a cloud's gas kills and what a wall keeps
// from it, gas that rises kills from below, and the frost glitter follows the
// low graphics switch in the real game at once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Body2D.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorStage.h"
#include "game/actors/Character.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/liquid/RockSpawner.h"
#include "game/mechanisms/FrostCloud.h"
#include "game/mechanisms/FrostParticle.h"
#include "game/mechanisms/ToxicCloud.h"
#include "game/ui/SettingPanel.h"
#include "support/GameFixture.h"

using namespace qm;
using namespace qm::test;

namespace {
/// The game's rock pool: gas is made as the clouds ask for it.
const std::string GAS_POOL = R"({"name": "RockSpawner", "components": [{"$type": "RockSpawner",
    "templates": ["prefabs/pieces/RockPiece", "prefabs/pieces/ToxicParticle", "prefabs/pieces/FrostParticle", "prefabs/pieces/Arrow", "prefabs/pieces/RawOre"],
    "defaultCounts": [0, 0, 0, 0, 0]}]})";

// The kind names both the prefab and the component whose fields are set, so the two must be
// spelled alike. A positive gravity makes the gas fall, a negative one makes it rise, and 0 leaves
// it floating.
std::string Cloud(const std::string& kind, const std::string& name, float x, float y, int amount, float gravity)
{
    return R"({"template": "prefabs/hazards/)" + kind + R"(", "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "components": [{"$type": ")" + kind + R"(", "amount": )" + std::to_string(amount) +
           R"(, "gravity": )" + std::to_string(gravity) + "}]}";
}

std::string Box(const std::string& name, float x, float y, float w, float h)
{
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "components": [{"$type": "BoxCollider2D", "size": [)" + std::to_string(w) + ", " + std::to_string(h) + "]}]}";
}

std::string AnimOf(SceneObject* o) { return o->GetComponent<SkeletonAnimation>()->CurrentAnimation(); }

struct GasCase {
    const char* name;
    const char* prefab;
    // The height at which the actor is placed; it differs from one kind of actor to another.
    float stand;
    const char* cloud;
    const char* death; ///< the animation it dies with; nullptr: it lives
};
// GoogleTest finds this by argument lookup and prints the case's name in its messages; without it
// the struct would appear as raw bytes.
void PrintTo(const GasCase& c, std::ostream* os) { *os << c.name; }
class GasKills : public ActorStage, public testing::WithParamInterface<GasCase> {};

TEST_P(GasKills, AnActorDiesByItsOwnRuleForTheGasThatReachesIt)
{
    const GasCase& c = GetParam();
    // Twenty puffs start 2.5 up, straight above the actor, and fall onto it.
    Build(GAS_POOL + "," + Prefab(c.prefab, "actor", 0, c.stand) + "," + Cloud(c.cloud, "cloud", 0, 2.5f, 20, 1));
    auto* actor = Get<Character>("actor");
    Run(3.0f);
    // The numbers are places in the pool's template list, counted from 0: 1 is the toxic particle
    // and 2 the frost one. One side is made a std::string because comparing two plain character
    // pointers would compare addresses and not text. All 20 puffs must still be out after three
    // seconds.
    EXPECT_EQ(RockSpawner::Instance->InUse(c.cloud == std::string("ToxicCloud") ? 1 : 2), 20) << "the cloud borrowed its gas";
    EXPECT_EQ(actor->isDead, c.death != nullptr);
    // The animation is compared only for an actor that should die and has a skeleton. For the
    // survivors, isDead alone decides.
    if (c.death && Object("actor")->GetComponent<SkeletonAnimation>()) {
        EXPECT_EQ(AnimOf(Object("actor")), c.death);
    }
}
// The last argument turns each case's name into part of the test's name, so the names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Actors, GasKills,
    testing::Values(GasCase{"HeroToxic", "Hero", HERO_STAND, "ToxicCloud", "gethit_poison"},
                    GasCase{"HeroFrost", "Hero", HERO_STAND, "FrostCloud", "die_cold"},
                    GasCase{"PrincessToxic", "Princess", HERO_STAND, "ToxicCloud", "die(red)"},
                    GasCase{"PrincessFrost", "Princess", HERO_STAND, "FrostCloud", "die_cold"},
                    GasCase{"GoblinToxic", "Goblin", GOBLIN_STAND, "ToxicCloud", "die_poisongas"},
                    GasCase{"GoblinFrost", "Goblin", GOBLIN_STAND, "FrostCloud", "die_cold"},
                    GasCase{"ArcherToxic", "GoblinArcher", GOBLIN_STAND, "ToxicCloud", "die_poisongas"},
                    GasCase{"ArcherFrost", "GoblinArcher", GOBLIN_STAND, "FrostCloud", "die_cold"},
                    GasCase{"GoldGoblinToxic", "GoldGoblin", GOBLIN_STAND, "ToxicCloud", "gethit_poison"},
                    GasCase{"GoldGoblinFrost", "GoldGoblin", GOBLIN_STAND, "FrostCloud", "die_cold"},
                    GasCase{"SpiderToxicLives", "Spider", SPIDER_STAND, "ToxicCloud", nullptr},
                    GasCase{"SpiderFrost", "Spider", SPIDER_STAND, "FrostCloud", "die_cold"},
                    GasCase{"ChestToxicStays", "TreasureChest", CHEST_STAND, "ToxicCloud", nullptr}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ActorStage, AToxicCloudKillsTheGoblinItReachesAndNotTheHeroBeyondAWall)
{
    // The wall reaches from the ground to y 4 and the cloud starts at 3, on the goblin's side, so
    // the gas begins below the wall's top and falls.
    Build(GAS_POOL + "," + Prefab("Goblin", "goblin", -2.0f, GOBLIN_STAND) + "," + Box("wall", 0, 2.0f, 0.3f, 4.0f) + "," +
          Prefab("Hero", "hero", 2.0f, HERO_STAND) + "," + Cloud("ToxicCloud", "cloud", -2.0f, 3.0f, 40, 1));
    Run(5.0f);
    EXPECT_TRUE(Get<Character>("goblin")->isDead);
    EXPECT_EQ(AnimOf(Object("goblin")), "die_poisongas");
    // Exactly one report is expected, although forty puffs are around him: further gas on a dead
    // goblin must not count him again.
    EXPECT_EQ(map->checkCalls, 1) << "an enemy's death is reported";
    EXPECT_FALSE(Get<Character>("hero")->isDead) << "the wall keeps the gas from him";
    EXPECT_EQ(map->loseCalls, 0);
    for (SceneObject* puff : RockSpawner::Instance->Active(1)) EXPECT_LT(puff->node().Position().x, 0) << "no gas went over the wall";
}

struct RiseCase {
    const char* name;
    float gravity;
    bool dies;
};
void PrintTo(const RiseCase& c, std::ostream* os) { *os << c.name; }
class GasRises : public ActorStage, public testing::WithParamInterface<RiseCase> {};

TEST_P(GasRises, OnlyGasThatRisesReachesAHeroStandingAboveIt)
{
    // A narrow chamber on the ground floor holds the cloud; a gap in its roof opens into the hero's room above.
    const RiseCase& c = GetParam();
    // The chamber is 0.8 wide inside, from -0.4 to 0.4, and 1.4 high. The two floor pieces begin
    // at 0.4 on either side, so the gap between them is as wide as the chamber. Their top at 1.5
    // is where the hero stands, at x 0.62, beside the gap and not over it. The room's walls and
    // the ceiling, whose underside is at 2.7, hold the gas that comes up around him.
    Build(GAS_POOL + "," + Box("chamber left", -0.55f, 0.7f, 0.3f, 1.4f) + "," + Box("chamber right", 0.55f, 0.7f, 0.3f, 1.4f) + "," +
          Box("floor left", -0.65f, 1.45f, 0.5f, 0.1f) + "," + Box("floor right", 0.65f, 1.45f, 0.5f, 0.1f) + "," +
          Box("room left", -1.0f, 2.1f, 0.2f, 1.4f) + "," + Box("room right", 1.0f, 2.1f, 0.2f, 1.4f) + "," +
          Box("ceiling", 0, 2.8f, 2.2f, 0.2f) + "," + Prefab("Hero", "hero", 0.62f, 1.5f + HERO_STAND) + "," +
          Cloud("FrostCloud", "cloud", 0, 0.5f, 10, c.gravity));
    Run(6.0f);
    EXPECT_EQ(Get<Character>("hero")->isDead, c.dies);
    // Starts below everything on the stage, so the first puff looked at replaces it.
    float highest = -10;
    for (SceneObject* puff : RockSpawner::Instance->Active(2)) highest = std::max(highest, puff->node().Position().y);
    // The 2.2 mark lies well inside the upper room, between its floor at 1.5 and its ceiling at
    // 2.7; 1.4 is the top of the chamber walls. Gas between the two marks fails whichever way it
    // was meant to go.
    if (c.gravity < 0) {
        EXPECT_GT(highest, 2.2f) << "the gas went up through the gap to the ceiling";
    } else {
        EXPECT_LT(highest, 1.4f) << "falling or floating gas stays in its chamber";
    }
}
INSTANTIATE_TEST_SUITE_P(Clouds, GasRises,
                         testing::Values(RiseCase{"RisingGasKillsFromBelow", -0.3f, true}, RiseCase{"FallingGasDoesNot", 1.0f, false},
                                         RiseCase{"FloatingGasStaysPut", 0.0f, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ActorStage, ACloudOfNoGasReleasesNothing)
{
    // The hero stands right under the cloud, so a single puff let out by mistake would fall on him
    // as well as show in the pool's count.
    Build(GAS_POOL + "," + Cloud("ToxicCloud", "cloud", 0, 2.0f, 0, 1) + "," + Prefab("Hero", "hero", 0, HERO_STAND));
    Run(2.0f);
    EXPECT_EQ(RockSpawner::Instance->InUse(1), 0);
    EXPECT_FALSE(Get<Character>("hero")->isDead);
}

// Uses the whole game and not the actor stage, because the switch under test belongs to the
// settings panel.
class FrostGlitter : public GameFixture {};

TEST_F(FrostGlitter, FollowsTheLowGraphicsSwitchInTheSameFrame)
{
    using Json = nlohmann::json;
    // In these nested braces a list made up only of pairs that start with a string becomes a JSON
    // object, and any other list becomes an array. The additional pair of braces around each
    // component or child is what makes the array, so dropping one changes the shape of the level.
    const Json level = {
        {"name", "Level 1"},
        {"components", {{{"$type", "SimpleLevelMap"}}}},
        {"children",
         {{{"name", "master"},
           {"active", false},
           {"children",
            {{{"name", "Dynamic"},
              {"children", {{{"template", "prefabs/hazards/FrostCloud"}, {"name", "cloud"}, {"position", {0, 0}},
                             {"components", {{{"$type", "FrostCloud"}, {"amount", 80}, {"gravity", 0}}}}}}}}}}}}}};
    assets.Write("levels/Block/Level 1.json", level.dump());
    Resources::Forget();
    StartGame();
    GameController::Instance->SetUp(1, GameMode::Block, false, false);
    RunFrames(5);
    ASSERT_NE(SettingPanel::Instance, nullptr);
    // Counts two things over the frost puffs now in use: those that carry the glitter at all and
    // those that show it at this moment. Low graphics may change only the second number.
    auto count = [] {
        int carry = 0, shown = 0;
        for (SceneObject* puff : RockSpawner::Instance->Active(FrostCloud::POOL_TYPE)) {
            const FrostParticle* p = puff->GetComponent<FrostParticle>();
            carry += p->HasEffect() ? 1 : 0;
            shown += p->EffectShown() ? 1 : 0;
        }
        return std::pair{carry, shown};
    };
    const auto [carry, shown] = count();
    // Three in ten of 80 puffs is 24. The bounds of 10 and 40 leave room for an uneven share, but
    // still fail if nearly none or half of them glitter.
    EXPECT_GT(carry, 80 / 8) << "about three puffs in ten glitter";
    EXPECT_LT(carry, 80 / 2);
    EXPECT_EQ(shown, carry);

    SettingPanel::Instance->LowSettingsToggle();
    // The call flips the setting, so this also confirms that it was off before. Had it been on,
    // the checks below would run the wrong way round.
    ASSERT_TRUE(SettingPanel::IsLowSettings());
    EXPECT_EQ(count().second, 0) << "hidden the moment low graphics goes on, before another frame";
    // No frame runs between either toggle and its count, so the change has to reach the existing
    // puffs within the call itself. The second toggle also puts the setting back as the test found
    // it.
    SettingPanel::Instance->LowSettingsToggle();
    EXPECT_EQ(count().second, carry) << "and back the moment it goes off";
}
} // namespace
