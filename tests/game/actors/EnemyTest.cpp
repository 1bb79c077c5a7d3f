// The enemies on a small stage, with real frames and physics: what they see,
// how they strike, bite and shoot, what kills them (and what does not), and the
// sword fight with the hero.
#include <gtest/gtest.h>

#include "ActorStage.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"
#include "game/actors/Goblin.h"
#include "game/actors/GoblinArrow.h"
#include "game/actors/Hero.h"
#include "game/actors/Princess.h"
#include "game/actors/Spider.h"
#include "game/hazards/Arrow.h"
#include "game/hazards/ArrowTrap.h"
#include "game/liquid/RockSpawner.h"

using namespace qm;
using namespace qm::test;

namespace {
// The object must exist and have a skeleton; neither is checked, so a misspelt object name crashes
// here instead of failing an expectation.
std::string AnimOf(SceneObject* o) { return o->GetComponent<SkeletonAnimation>()->CurrentAnimation(); }

/// The game's arrow pool, as the game scene has it (only arrows are made up front).
const std::string ARROW_POOL = R"({"name": "RockSpawner", "components": [{"$type": "RockSpawner",
    "templates": ["prefabs/pieces/RockPiece", "prefabs/pieces/ToxicParticle", "prefabs/pieces/FrostParticle", "prefabs/pieces/Arrow", "prefabs/pieces/RawOre"],
    "defaultCounts": [0, 0, 0, 3, 0]}]})";

/// A wall standing on the floor at `x`, `h` high.
std::string Wall(const std::string& name, float x, float h)
{
    // The middle is set at half the height so that the foot rests on the floor: h 2.5 gives y 1.25
    // and a wall from 0 to 2.5. It is 0.3 thick.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(h / 2) +
           R"(], "components": [{"$type": "BoxCollider2D", "size": [0.3, )" + std::to_string(h) + "]}]}";
}

// Follows a whole hunt in order: waiting, sighting, running, striking and the hero's death. The
// two stand 4 units apart, so the goblin has to run before it can strike.
TEST_F(ActorStage, AGoblinSeesTheHeroRunsToHimAndStrikesHimDown)
{
    Build(Prefab("Goblin", "goblin", -2.5f, GOBLIN_STAND) + "," + Prefab("Hero", "hero", 1.5f, HERO_STAND));
    auto* goblin = Get<Goblin>("goblin");
    auto* hero = Get<Hero>("hero");
    Run(0.9f);
    EXPECT_FALSE(goblin->IsChasing()) << "it looks only after its first second";
    ASSERT_TRUE(RunUntil([&] { return goblin->IsChasing(); }, 1.0f)) << "the hero stands in plain sight";
    EXPECT_EQ(goblin->Target(), &Object("hero")->node());
    EXPECT_EQ(AnimOf(Object("goblin")), "idle_run");
    EXPECT_TRUE(actors::FacesRight(Object("goblin")->node()));
    bool struck = false;
    // The blow is a passing animation that may be over when the hero is dead, so each frame is
    // sampled and the sighting kept. It is read before the death is returned, so the last frame
    // counts too.
    ASSERT_TRUE(RunUntil([&] {
        struck = struck || AnimOf(Object("goblin")) == "sword";
        return hero->isDead;
    }, 6.0f));
    EXPECT_TRUE(struck);
    // Both bodies must be close together at the end, which shows that he was struck at arm's
    // length and not from afar.
    EXPECT_NEAR(goblin->GetRB()->Position().x, hero->GetRB()->Position().x, 0.6f);
    EXPECT_EQ(map->loseCalls, 1);
    EXPECT_FALSE(goblin->isDead);
    // Enemies tell the map of their own death through Check. The goblin lives, so the count stays
    // at zero.
    EXPECT_EQ(map->checkCalls, 0);
}

// Two people are on the stage, each unfit as a target for a different reason. The hero lives but
// stands behind the wall at 0; the princess is on the goblin's own side at -0.8 but is dead.
TEST_F(ActorStage, AGoblinDoesNotSeeTheHeroBehindAWallNorChaseADeadOne)
{
    Build(Prefab("Goblin", "goblin", -2.5f, GOBLIN_STAND) + "," + Wall("wall", 0, 2.5f) + "," +
          Prefab("Hero", "hero", 1.5f, HERO_STAND) + "," + Prefab("Princess", "princess", -0.8f, HERO_STAND));
    // Done before the first frame, so the goblin never has a living princess to look at.
    Get<Princess>("princess")->Die("die(red)");
    Run(4.0f);
    EXPECT_FALSE(Get<Goblin>("goblin")->IsChasing());
    EXPECT_FALSE(Get<Hero>("hero")->isDead);
}

TEST_F(ActorStage, AGoblinKilledBeforeItsBlowLandsSavesThePrincessItStruck)
{
    Build(Prefab("Goblin", "goblin", -1.5f, GOBLIN_STAND) + "," + Prefab("Princess", "princess", 0.5f, HERO_STAND));
    auto* goblin = Get<Goblin>("goblin");
    auto* princess = Get<Princess>("princess");
    ASSERT_TRUE(RunUntil([&] { return AnimOf(Object("goblin")) == "sword"; }, 5.0f));
    // Long enough for the stroke to be under way and short enough to come before the princess dies
    // of it. Both this wait and the next depend on the delay between blow and death.
    Run(0.3f);
    goblin->Kill(Vec3(0, 0, 0));
    // Waits past the moment at which the blow would have killed her; checking at once would prove
    // nothing.
    Run(1.5f);
    EXPECT_TRUE(goblin->isDead);
    EXPECT_FALSE(princess->isDead) << "her delayed death went with the goblin";
    EXPECT_EQ(map->checkCalls, 1);
    EXPECT_EQ(map->loseCalls, 0);
}

// One object set down above one enemy, and whether the enemy must die of it. `stand` is the height
// for that prefab, so that it begins on the floor and not inside it or in the air.
struct HarmCase {
    const char* name;
    const char* prefab;
    float stand;
    std::string object;
    bool dies;
};
void PrintTo(const HarmCase& c, std::ostream* os) { *os << c.name; }
class EnemyHarm : public ActorStage, public testing::WithParamInterface<HarmCase> {};

// The enemy is alone with the object, both at x = 0. Besides death itself, the test checks what
// goes with it: one report to the map, the dead layer, the animation and the drawing order. A
// survivor must have reported nothing.
TEST_P(EnemyHarm, DiesOnlyFromWhatKillsItAndTellsTheMap)
{
    const HarmCase& c = GetParam();
    // Facing a wall, so that it neither sees nor walks anywhere.
    Build(Prefab(c.prefab, "enemy", 0, c.stand) + "," + c.object);
    Run(2.5f);
    auto* enemy = Get<Character>("enemy");
    EXPECT_EQ(enemy->isDead, c.dies);
    // Exactly one report per death, although the rock, droplet or chest may go on touching the
    // body afterwards.
    EXPECT_EQ(map->checkCalls, c.dies ? 1 : 0);
    if (c.dies) {
        EXPECT_EQ(Object("enemy")->layer, Character::DEAD_LAYER);
        EXPECT_EQ(AnimOf(Object("enemy")), "die");
        EXPECT_LT(Object("enemy")->GetComponent<SkeletonAnimation>()->sortingOrder, 0) << "drawn behind the living";
    }
}
// For the rocks both mass and height matter. A mass of 3 dropped from 2.0 kills either enemy,
// while 0.2 from just above a goblin does not. A mass of 1 starts 0.85 above the goblin's standing
// height (1.26 - 0.41) and kills it, but 0.63 above the spider's (0.82 - 0.19) and spares it.
INSTANTIATE_TEST_SUITE_P(
    Actors, EnemyHarm,
    testing::Values(HarmCase{"LavaBurnsAGoblin", "Goblin", GOBLIN_STAND, ActorStage::Droplet("drop", 0, 1.3f, true), true},
                    HarmCase{"WaterDoesNotKillAGoblin", "Goblin", GOBLIN_STAND, ActorStage::Droplet("drop", 0, 1.3f, false), false},
                    HarmCase{"AFallingRockCrushesAGoblin", "Goblin", GOBLIN_STAND, ActorStage::Rock("rock", "Rock", 0, 2.0f, 3.0f), true},
                    HarmCase{"APebbleSettlingOnAGoblinDoesNot", "Goblin", GOBLIN_STAND, ActorStage::Rock("rock", "Rock", 0, 0.98f, 0.2f), false},
                    HarmCase{"AChestFallingOnAGoblin", "Goblin", GOBLIN_STAND, ActorStage::Prefab("TreasureChest", "chest", 0, 2.2f), true},
                    HarmCase{"LavaBurnsAnArcher", "GoblinArcher", GOBLIN_STAND, ActorStage::Droplet("drop", 0, 1.3f, true), true},
                    HarmCase{"WaterDoesNotKillAnArcher", "GoblinArcher", GOBLIN_STAND, ActorStage::Droplet("drop", 0, 1.3f, false), false},
                    HarmCase{"LavaBurnsASpider", "Spider", SPIDER_STAND, ActorStage::Droplet("drop", 0, 1.0f, true), true},
                    HarmCase{"AHeavyRockCrushesASpider", "Spider", SPIDER_STAND, ActorStage::Rock("rock", "Rock", 0, 2.0f, 3.0f), true},
                    HarmCase{"ALightRockKillsAGoblin", "Goblin", GOBLIN_STAND, ActorStage::Rock("rock", "Rock", 0, 1.26f, 1.0f), true},
                    HarmCase{"TheSameRockSparesASpider", "Spider", SPIDER_STAND,
                             ActorStage::Rock("rock", "Rock", 0, 0.82f, 1.0f), false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ActorStage, ToxicGasKillsAGoblinAndSparesASpider)
{
    // A plain small body with the gas's tag stands in for the cloud, so no pool is needed.
    const std::string gas = R"({"name": "gas", "tag": "ToxicCloud", "position": [0, 2], "components": [{"$type": "Body2D", "mass": 0.1}, {"$type": "CircleCollider2D", "radius": 0.1}]})";
    std::string gas2 = gas;
    // Makes the second cloud by editing the first: the quoted name is 5 characters long and the
    // position 6. The new name is one character longer and shifts the rest, so the second find has
    // to run after the first replace, an order that C++17 guarantees for such a chain.
    gas2.replace(gas2.find("\"gas\""), 5, "\"gas2\"").replace(gas2.find("[0, 2]"), 6, "[2, 2]");
    Build(Prefab("Goblin", "goblin", 0, GOBLIN_STAND) + "," + Prefab("Spider", "spider", 2, SPIDER_STAND) + "," + gas + "," + gas2);
    Run(2.0f);
    EXPECT_TRUE(Get<Goblin>("goblin")->isDead);
    // Gas has a death animation of its own, unlike the plain "die" of lava and rocks.
    EXPECT_EQ(AnimOf(Object("goblin")), "die_poisongas");
    EXPECT_FALSE(Get<Spider>("spider")->isDead);
}

// The bite and the death are separate moments. The test stops at the bite, finds the princess
// alive, and sees her dead 0.7 s later, just past the delay of 0.6 s.
TEST_F(ActorStage, ASpiderBitesThePrincessAndThenStaysStillForGood)
{
    Build(Prefab("Spider", "spider", -1.8f, SPIDER_STAND) + "," + Prefab("Princess", "princess", 1.0f, HERO_STAND));
    auto* spider = Get<Spider>("spider");
    auto* princess = Get<Princess>("princess");
    ASSERT_TRUE(RunUntil([&] { return spider->HasBitten(); }, 6.0f));
    EXPECT_EQ(AnimOf(Object("spider")), "bite");
    EXPECT_FALSE(princess->isDead) << "she dies 0.6 s after the bite";
    Run(0.7f);
    EXPECT_TRUE(princess->isDead);
    EXPECT_EQ(map->loseCalls, 1);
    // Measured only after the bite and her death, so the run towards her does not count. Two
    // seconds without movement then show that the spider has finished.
    const float x = spider->GetRB()->Position().x;
    Run(2.0f);
    EXPECT_EQ(AnimOf(Object("spider")), "idle");
    EXPECT_NEAR(spider->GetRB()->Position().x, x, 0.02f) << "one bite, and it never moves again";
}

TEST_F(ActorStage, AnArchersArrowFliesStraightToTheHeroAndKillsHim)
{
    // The archer takes its arrows from the pool's shared instance, so the pool has to be on the
    // stage along with it.
    Build(ARROW_POOL + "," + Prefab("GoblinArcher", "archer", -3.0f, GOBLIN_STAND) + "," + Prefab("Hero", "hero", 2.0f, HERO_STAND));
    auto* archer = Get<GoblinArrow>("archer");
    auto* hero = Get<Hero>("hero");
    ASSERT_TRUE(RunUntil([&] { return archer->ShotsFired() > 0; }, 2.5f));
    EXPECT_TRUE(actors::FacesRight(Object("archer")->node()));
    SceneObject* arrow = nullptr;
    // Picks the arrow in flight among those the pool holds: an active one replaces the last find,
    // an inactive one leaves it. With none active the pointer stays null.
    for (Arrow* a : RockSpawner::Instance->GetComponentsInChildren<Arrow>()) arrow = a->object().activeSelf() ? &a->object() : arrow;
    ASSERT_NE(arrow, nullptr) << "the arrow is lent by the rock pool";
    EXPECT_NEAR(arrow->node().Position().y, archer->GetRB()->Position().y + 0.05f, 0.02f);
    const float x0 = arrow->node().Position().x;
    Run(0.1f);
    // Half a unit in 0.1 s means a speed above 5 units per second. The height is checked again
    // below, since a falling arrow would already have begun to sink.
    EXPECT_GT(arrow->node().Position().x, x0 + 0.5f) << "it flies the way the archer faces";
    EXPECT_NEAR(arrow->node().Position().y, archer->GetRB()->Position().y + 0.05f, 0.02f) << "straight, without falling";
    ASSERT_TRUE(RunUntil([&] { return hero->isDead; }, 1.0f));
    EXPECT_FALSE(arrow->activeSelf()) << "an arrow that hits an actor vanishes";
    EXPECT_EQ(map->loseCalls, 1);
}

TEST_F(ActorStage, AnArcherNeverShootsAtWhatIsAboveItsLine)
{
    const std::string shelf = R"({"name": "shelf", "position": [2, 1.2], "components": [{"$type": "BoxCollider2D", "size": [1.5, 0.2]}]})";
    // The shelf's top is at 1.2 + 0.1 = 1.3, so the hero stands at 1.77 while the archer is at
    // 0.41. He is 5 units away, as in the test before, and only the height differs.
    Build(ARROW_POOL + "," + Prefab("GoblinArcher", "archer", -3.0f, GOBLIN_STAND) + "," + shelf + "," +
          Prefab("Hero", "hero", 2.0f, 1.3f + HERO_STAND));
    Run(4.0f);
    EXPECT_EQ(Get<GoblinArrow>("archer")->ShotsFired(), 0);
    EXPECT_FALSE(Get<Hero>("hero")->isDead);
}

TEST_F(ActorStage, AnArrowTrapFiresThreeArrowsOnceAtTheFirstActorInItsSight)
{
    // The goblin stands in the trap's line (looking nowhere itself); the spider behind it is never shot at.
    const std::string trap = R"({"template": "prefabs/ArrowTrap", "name": "trap", "position": [-3.7, 0.45]})";
    // The timers of 100 keep the goblin and the spider from looking around during these few
    // seconds, so both stay in the trap's line.
    Build(ARROW_POOL + "," + trap + "," + Prefab("Goblin", "goblin", 0.5f, GOBLIN_STAND, R"("components": [{"$type": "Goblin", "timer": 100}])") +
          "," + Prefab("Spider", "spider", 2.5f, SPIDER_STAND, R"("components": [{"$type": "Spider", "timer": 100}])"));
    auto* trap_ = Get<ArrowTrap>("trap");
    // The trap has no first second of waiting as the goblins do: it must be set off within 0.2 s.
    ASSERT_TRUE(RunUntil([&] { return !trap_->IsArmed(); }, 0.2f));
    EXPECT_TRUE(Object("trap")->node().GetChild(0)->object().activeSelf()) << "it draws for 0.2 s";
    ASSERT_TRUE(RunUntil([&] { return Get<Goblin>("goblin")->isDead; }, 1.0f));
    EXPECT_FALSE(Object("trap")->node().GetChild(0)->object().activeSelf()) << "the loaded bow is gone";
    EXPECT_EQ(map->checkCalls, 1);
    Run(3.0f);
    EXPECT_FALSE(trap_->IsArmed());
    EXPECT_FALSE(Get<Spider>("spider")->isDead) << "a trap fires once per level";
    // 3 is the place of the arrow in the pool's list of templates, counted from 0: rock, toxic,
    // frost, arrow, ore.
    EXPECT_EQ(RockSpawner::Instance->InUse(3), 0) << "every arrow that hit an actor went back to the pool";
}

// `sword` puts a sword within the hero's reach. `heroWins` is a field of its own because the
// archer beats even an armed hero.
struct FightCase {
    const char* name;
    const char* enemy; ///< "Goblin" or "Spider" come to fight; a "GoblinArcher" shoots from where it stands
    bool sword;
    bool heroWins;
};
class SwordFight : public ActorStage, public testing::WithParamInterface<FightCase> {};

TEST_P(SwordFight, TheHeroWithASwordWinsTheFightHeLosesWithoutOne)
{
    const FightCase& c = GetParam();
    const bool spider = std::string(c.enemy) == "Spider";
    // The sword lies half a unit from the hero at 1.6, on the side from which the enemy comes.
    const std::string sword = c.sword ? "," + Prefab("Sword", "sword", 1.1f, 0.06f) : "";
    // The pool is needed only by the archer but is built for each case, so that the stages differ
    // in nothing but the enemy and the sword.
    Build(ARROW_POOL + "," + Prefab(c.enemy, "enemy", -3.0f, spider ? SPIDER_STAND : GOBLIN_STAND) + "," +
          Prefab("Hero", "hero", 1.6f, HERO_STAND) + sword);
    Character* enemy = Object("enemy")->GetComponent<Character>();
    auto* hero = Get<Hero>("hero");
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(RunUntil([&] { return hero->isDead || enemy->isDead; }, 9.0f));
    // One more second lets a delayed death arrive. Without it a fight in which both die could pass
    // as a victory.
    Run(1.0f);
    // Holds after a defeat too: the hero shot by the archer still has his sword.
    EXPECT_EQ(hero->isCarryingSword, c.sword);
    EXPECT_EQ(enemy->isDead, c.heroWins);
    EXPECT_EQ(hero->isDead, !c.heroWins);
    // Exactly one of the two reports is made: Check for the enemy's death or Lose for the hero's,
    // never both.
    EXPECT_EQ(map->checkCalls, c.heroWins ? 1 : 0);
    EXPECT_EQ(map->loseCalls, c.heroWins ? 0 : 1);
}
INSTANTIATE_TEST_SUITE_P(Actors, SwordFight,
                         testing::Values(FightCase{"GoblinArmed", "Goblin", true, true}, FightCase{"GoblinUnarmed", "Goblin", false, false},
                                         FightCase{"SpiderArmed", "Spider", true, true}, FightCase{"SpiderUnarmed", "Spider", false, false},
                                         // No sword stops an arrow.
                                         FightCase{"ArcherArmed", "GoblinArcher", true, false}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
