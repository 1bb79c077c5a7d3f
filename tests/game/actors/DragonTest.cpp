// The dragon on a small stage, with real frames and physics: it rests, breathes
// and rests again with its sounds; its flame burns every actor and sword in its
// path and sets wood alight, a wall or a pin bar shields what is behind it, and
// nothing a level throws at the dragon harms it.
#include <gtest/gtest.h>

#include "ActorStage.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PrefStore.h"
#include "game/actors/Character.h"
#include "game/actors/Dragon.h"
#include "game/actors/Sword.h"
#include "game/hazards/BurningWood.h"
#include "game/liquid/RockSpawner.h"

using namespace qm;
using namespace qm::test;

namespace {
/// The dragon sits at the stage's left, facing right; its flame runs along the floor to the right.
constexpr float DRAGON_X = -3.2f;
// With the dragon at -3.2, a target here stands 2.3 units in front of it. The two heroes who must
// survive stand at 2.5, which is 5.7 units away, and at -3.9, which is 0.7 units behind it.
constexpr float TARGET_X = -0.9f;

// Builds the JSON for one dragon. The art faces left, so facing right is a scale of -1 in x.
// `fields` is the inside of the Dragon component without its braces, such as "fireTime": 0.2, and
// when it is empty no components entry is written, which leaves the prefab's own values.
std::string DragonAt(float x, bool facingRight = true, const std::string& fields = "")
{
    return R"({"template": "prefabs/Dragon", "name": "dragon", "position": [)" + std::to_string(x) + R"(, 0], "scale": [)" +
           (facingRight ? "-1" : "1") + R"(, 1])" + (fields.empty() ? "" : R"(, "components": [{"$type": "Dragon", )" + fields + "}]") + "}";
}

// The position is the box's middle, so a box that stands on the floor needs y at half its height:
// the shield wall has y 1.5 and h 3.0 and reaches from 0 to 3.
std::string Box(const std::string& name, float x, float y, float w, float h, const std::string& tag = "Untagged")
{
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "components": [{"$type": "BoxCollider2D", "size": [)" + std::to_string(w) + ", " + std::to_string(h) + "]}]}";
}

/// Whether the fire has done to `o` what fire does: an actor dead, a sword burnt, wood alight.
bool Burnt(SceneObject* o)
{
    // Each kind of target shows its burning differently. Wood counts while it burns and also once
    // its object is switched off, so a plank that is gone by the time of the check still passes.
    // An object of another kind is reported as not burnt.
    if (auto* a = o->GetComponent<Character>()) return a->isDead;
    if (auto* s = o->GetComponent<Sword>()) return s->IsBurnt();
    if (auto* w = o->GetComponent<BurningWood>()) return w->IsBurning() || !o->activeSelf();
    return false;
}

// One target and whether the breath must reach it. The JSON must name the object "target", because
// the test looks it up by that name.
struct BurnCase {
    const char* name;
    std::string target; ///< an object named "target"
    bool burns;
};
// googletest finds this by the argument's namespace and prints the case's name in failures.
// Without it the struct would be shown as raw bytes.
void PrintTo(const BurnCase& c, std::ostream* os) { *os << c.name; }
class DragonBreath : public ActorStage, public testing::WithParamInterface<BurnCase> {};

// Looks twice at the same target: at 0.9 s, inside the first second of rest, and at 2.9 s, well
// into the breath. The first look proves that it was the flame, not the mere nearness of the
// dragon, that did the harm.
TEST_P(DragonBreath, BurnsWhatStandsInItsPathOnceItBreathes)
{
    const BurnCase& c = GetParam();
    Build(DragonAt(DRAGON_X) + "," + c.target);
    SceneObject* target = Object("target");
    ASSERT_TRUE(target);
    Run(0.9f);
    EXPECT_FALSE(Burnt(target)) << "the dragon rests its first second";
    Run(2.0f);
    EXPECT_EQ(Burnt(target), c.burns);
}
// The plank is turned by 90 degrees so that it stands upright in the flame's way. The last two
// cases are the limits: too far ahead, and behind the dragon's back.
INSTANTIATE_TEST_SUITE_P(
    Targets, DragonBreath,
    testing::Values(BurnCase{"Hero", ActorStage::Prefab("Hero", "target", TARGET_X, HERO_STAND), true},
                    BurnCase{"Princess", ActorStage::Prefab("Princess", "target", TARGET_X, HERO_STAND), true},
                    BurnCase{"Chest", ActorStage::Prefab("TreasureChest", "target", TARGET_X, CHEST_STAND), true},
                    BurnCase{"Goblin", ActorStage::Prefab("Goblin", "target", TARGET_X, GOBLIN_STAND), true},
                    BurnCase{"Archer", ActorStage::Prefab("GoblinArcher", "target", TARGET_X, GOBLIN_STAND), true},
                    BurnCase{"Spider", ActorStage::Prefab("Spider", "target", TARGET_X, SPIDER_STAND), true},
                    BurnCase{"GoldGoblin", ActorStage::Prefab("GoldGoblin", "target", TARGET_X, GOBLIN_STAND), true},
                    BurnCase{"Sword", ActorStage::Prefab("Sword", "target", TARGET_X, 0.06f), true},
                    BurnCase{"WoodPlank", ActorStage::Prefab("mechanisms/WoodPlank", "target", TARGET_X, 0.8f, R"("rotation": 90)"), true},
                    BurnCase{"HeroOutOfReach", ActorStage::Prefab("Hero", "target", 2.5f, HERO_STAND), false},
                    BurnCase{"HeroBehindTheDragon", ActorStage::Prefab("Hero", "target", -3.9f, HERO_STAND), false}),
    [](const auto& i) { return std::string(i.param.name); });

// Only the shield varies; the dragon, the goblin and the hero keep their places in both cases.
struct ShieldCase {
    const char* name;
    std::string shield;
};
void PrintTo(const ShieldCase& c, std::ostream* os) { *os << c.name; }
class DragonShield : public ActorStage, public testing::WithParamInterface<ShieldCase> {};

TEST_P(DragonShield, BurnsTheGoblinBeforeTheShieldAndSparesTheHeroBehindIt)
{
    // From left to right: dragon at -3.2, goblin at -1.6, shield at -0.9, hero at 0. The goblin's
    // death proves that the flame came this way, so the hero's survival is owed to the shield.
    Build(DragonAt(DRAGON_X) + "," + Prefab("Goblin", "goblin", -1.6f, GOBLIN_STAND) + "," + GetParam().shield + "," +
          Prefab("Hero", "hero", 0.0f, HERO_STAND));
    Run(6.0f); // a rest, a whole breath, a rest and part of the next
    EXPECT_TRUE(Get<Character>("goblin")->isDead);
    EXPECT_FALSE(Get<Character>("hero")->isDead);
    EXPECT_EQ(map->loseCalls, 0);
}
INSTANTIATE_TEST_SUITE_P(Shields, DragonShield,
                         testing::Values(ShieldCase{"Wall", Box("wall", -0.9f, 1.5f, 0.3f, 3.0f)},
                                         ShieldCase{"PinBar", R"({"template": "prefabs/Pin", "name": "pin", "position": [-0.9, 1.2]})"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ActorStage, ADeadActorStillSmokesInTheFlameButDiesOnce)
{
    // Must come before Build, as the stage requires, so that the effect pool is there when the
    // hero catches fire.
    WithSoundAndEffects();
    Build(DragonAt(DRAGON_X) + "," + Prefab("Hero", "hero", TARGET_X, HERO_STAND));
    auto* hero = Get<Character>("hero");
    ASSERT_TRUE(RunUntil([&] { return hero->isDead; }, 2.5f));
    // The flames are looked up as a node called "fire" below the hero. The lookup gives null when
    // he has none, and the assertion then stops the test before the pointer is used.
    SceneObject* fire = Object("hero")->node().Find("fire") ? &Object("hero")->node().Find("fire")->object() : nullptr;
    ASSERT_TRUE(fire);
    EXPECT_TRUE(fire->GetComponent<ParticleSystem>()->IsPlaying()) << "he burns";
    // The body stays in the flame's path, so a second death would raise the map's count above one
    // here.
    Run(2.0f);
    EXPECT_EQ(map->loseCalls, 1) << "burnt again and again, he dies once";
}

TEST_F(ActorStage, NothingHarmsTheDragon)
{
    // Lava, a heavy rock, a saw's tag and both gases land on it; it goes on resting and breathing.
    const std::string gasPool = R"({"name": "RockSpawner", "components": [{"$type": "RockSpawner",
        "templates": ["prefabs/pieces/RockPiece", "prefabs/pieces/ToxicParticle", "prefabs/pieces/FrostParticle", "prefabs/pieces/Arrow", "prefabs/pieces/RawOre"],
        "defaultCounts": [0, 0, 0, 0, 0]}]})";
    // The blade is an ordinary round body that only carries the "Saw" tag. The pool's counts are
    // all zero, so it makes no pieces up front.
    Build(gasPool + "," + DragonAt(0.0f) + "," + Droplet("lava", 0.1f, 1.2f, true) + "," + Rock("rock", "Rock", 0.2f, 2.0f, 5.0f) + "," +
          Rock("blade", "Saw", -0.1f, 2.6f, 1.0f) + "," +
          R"({"template": "prefabs/hazards/ToxicCloud", "name": "toxic", "position": [0.1, 3.2]},
             {"template": "prefabs/hazards/FrostCloud", "name": "frost", "position": [0.2, 3.8]})");
    auto* dragon = Get<Dragon>("dragon");
    SceneObject* body = Object("dragon");
    // Remembered because dying moves an actor to another layer, as the enemy tests check with
    // DEAD_LAYER. An unchanged layer shows that nothing has quietly killed the dragon.
    const int layer = body->layer;
    Run(5.6f); // rest, breath, rest, and into the second breath
    EXPECT_TRUE(body->activeSelf());
    EXPECT_EQ(body->layer, layer);
    EXPECT_TRUE(dragon->IsBreathing());
    EXPECT_EQ(body->GetComponent<SkeletonAnimation>()->CurrentAnimation(), "fire");
    EXPECT_EQ(map->loseCalls + map->checkCalls + map->finishCalls, 0) << "the dragon decides nothing";
}

// `soundOn` is the player's setting and `heard` the expected result. They are kept apart because a
// breath of 10 s is silent even with the sound switched on.
struct PhaseCase {
    const char* name;
    float fireTime;
    bool soundOn;
    bool heard;
};
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }
class DragonPhases : public ActorStage, public testing::WithParamInterface<PhaseCase> {};

TEST_P(DragonPhases, RestsThenBreathesWithItsRoarOverAndOver)
{
    const PhaseCase& c = GetParam();
    WithSoundAndEffects();
    // Written after the call above, which begins a fresh player record, and before Build, so the
    // dragon finds the setting in place from its first frame.
    Prefs::SetInt("SoundOn", c.soundOn ? 1 : 0);
    Build(DragonAt(0, false, R"("fireTime": )" + std::to_string(c.fireTime)));
    auto* dragon = Get<Dragon>("dragon");
    auto* anim = Object("dragon")->GetComponent<SkeletonAnimation>();
    auto* audio = Object("dragon")->GetComponent<AudioSource>();
    Run(0.9f);
    EXPECT_FALSE(dragon->IsBreathing());
    EXPECT_EQ(anim->CurrentAnimation(), "idle");
    Run(0.2f);
    ASSERT_TRUE(dragon->IsBreathing());
    EXPECT_EQ(anim->CurrentAnimation(), "fire_start");
    EXPECT_EQ(audio->ClipName(), c.heard ? "dragon/flame_start" : "");
    Run(0.4f);
    EXPECT_EQ(anim->CurrentAnimation(), "fire") << "the breath itself follows its start";
    EXPECT_EQ(audio->ClipName(), c.heard ? "dragon/flame_loop" : "");
    EXPECT_EQ(audio->IsPlaying(), c.heard);
    // 0.5 s of the breath have passed by now, so this stops 0.1 s after its end whatever its
    // length: for 3 s at 4.1 s, for 10 s at 11.1 s.
    Run(c.fireTime - 0.4f);
    EXPECT_FALSE(dragon->IsBreathing());
    EXPECT_EQ(anim->CurrentAnimation(), "fire_end");
    EXPECT_EQ(audio->ClipName(), c.heard ? "dragon/flame_off" : "");
    EXPECT_FALSE(audio->Loop()) << "the roar ends with the breath";
    Run(1.2f);
    EXPECT_TRUE(dragon->IsBreathing()) << "a rest of a second, and it breathes again";
}
INSTANTIATE_TEST_SUITE_P(Dragon, DragonPhases,
                         testing::Values(PhaseCase{"Heard", 3, true, true}, PhaseCase{"SoundSwitchedOff", 3, false, false},
                                         PhaseCase{"ALongBreathIsSilent", 10, true, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// Takes a roar that is already looping through pause, resume and switching off. Single frames are
// enough, so the sound has to react in the very next frame after each change.
TEST_F(ActorStage, TheRoarHoldsWhileThePlayIsPausedAndStopsWhenSoundGoesOff)
{
    WithSoundAndEffects();
    Build(DragonAt(0, false));
    auto* audio = Object("dragon")->GetComponent<AudioSource>();
    Run(1.6f);
    ASSERT_TRUE(audio->IsPlaying());
    ASSERT_EQ(audio->ClipName(), "dragon/flame_loop");
    // Frames still run at a time scale of 0. The source must be paused rather than stopped, so
    // that it plays again one frame after the scale returns to 1.
    scene->clock().timeScale = 0;
    scene->Frame(1.0f / 60);
    EXPECT_TRUE(audio->IsPaused()) << "the settings panel paused the game";
    scene->clock().timeScale = 1;
    scene->Frame(1.0f / 60);
    EXPECT_TRUE(audio->IsPlaying());
    Prefs::SetInt("SoundOn", 0);
    scene->Frame(1.0f / 60);
    EXPECT_FALSE(audio->IsPlaying()) << "sound effects switched off mid-breath";
}

// The looping roar starts only after the breath has begun: in the phases test flame_start is set
// at 1.1 s and flame_loop by 1.5 s. Here the breath is over at 1.2 s, so a roar still waiting for
// its moment would sound during the rest. The second look, at 1.6 s, is late enough to catch it.
TEST_F(ActorStage, ABreathShorterThanTheRoarsDelayLeavesTheRestSilent)
{
    WithSoundAndEffects();
    Build(DragonAt(0, false, R"("fireTime": 0.2)"));
    auto* audio = Object("dragon")->GetComponent<AudioSource>();
    Run(1.3f); // the breath ran from 1.0 to 1.2 s
    EXPECT_FALSE(Get<Dragon>("dragon")->IsBreathing());
    Run(0.3f); // past the roar's due time
    EXPECT_NE(audio->ClipName(), "dragon/flame_loop");
    EXPECT_FALSE(audio->Loop());
}
} // namespace
