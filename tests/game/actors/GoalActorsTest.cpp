// The princess, the treasure chests and the sword on a small stage: what kills
// or destroys them (and so loses the level), and how they greet the hero.
#include <gtest/gtest.h>

#include <cmath>

#include "ActorStage.h"
#include "support/SoundLog.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/Princess.h"
#include "game/actors/Sword.h"
#include "game/actors/TreasureChest.h"

using namespace qm;
using namespace qm::test;

namespace {
constexpr float STAND = 0.47f;      // the princess's middle above the floor
constexpr float CHEST_REST = 0.27f; // the chest's

std::string AnimOf(SceneObject* o) { return o->GetComponent<SkeletonAnimation>()->CurrentAnimation(); }

struct PrincessCase {
    const char* name;
    std::string object;
    bool dies;
};
class PrincessHarm : public ActorStage, public testing::WithParamInterface<PrincessCase> {};

TEST_P(PrincessHarm, SheDiesOnlyFromWhatShouldKillHerAndTheCameraLooksAtHer)
{
    Build(Prefab("Princess", "princess", 0, STAND) + "," + GetParam().object);
    Run(2.5f);
    auto* princess = Get<Princess>("princess");
    EXPECT_EQ(princess->isDead, GetParam().dies);
    EXPECT_EQ(map->loseCalls, GetParam().dies ? 1 : 0);
    if (GetParam().dies) {
        // The map must hold her as the character to zoom in on, so that a lost level shows who
        // died.
        EXPECT_EQ(map->zoomInCharacter.Get(), princess);
        EXPECT_EQ(AnimOf(Object("princess")), "die(red)");
        EXPECT_FALSE(princess->GetRB()->simulated()) << "she stays where she fell";
    }
}
// The falls are measured from the top of her head, about 2 x 0.47 = 0.94. The rock's underside
// starts at 2.1 - 0.15 = 1.95, a metre above it, while the pebble's starts at 0.95 and almost
// rests on her already.
INSTANTIATE_TEST_SUITE_P(
    Actors, PrincessHarm,
    testing::Values(PrincessCase{"LavaDroplet", ActorStage::Droplet("drop", 0, 1.3f, true), true},
                    PrincessCase{"WaterDroplet", ActorStage::Droplet("drop", 0, 1.3f, false), false},
                    PrincessCase{"ChestFromAMetre", ActorStage::Prefab("TreasureChest", "chest", 0, 2.2f), true},
                    PrincessCase{"RockFromAMetre", ActorStage::Rock("rock", "Rock", 0, 2.1f, 3.0f), true},
                    PrincessCase{"PebbleSettlingOn", ActorStage::Rock("rock", "Rock", 0, 1.1f, 0.3f), false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ActorStage, APrincessWhoDiesBeforeHerJoyNeverCheers)
{
    Build(Prefab("Princess", "princess", 0, STAND));
    Run(0.2f);
    auto* princess = Get<Princess>("princess");
    // Rescue only starts her wait for the joy. She dies 0.5 seconds into it, and the 1.5 seconds
    // that follow would let a forgotten cheer replace the death animation.
    princess->Rescue();
    Run(0.5f);
    princess->Die("die(red)");
    Run(1.5f);
    EXPECT_EQ(princess->GetComponent<SkeletonAnimation>()->CurrentAnimation(), "die(red)");
}

struct ChestCase {
    const char* name;
    const char* prefab;
    bool loses; // a fake chest's own death does not lose the level
};
class ChestLava : public ActorStage, public testing::WithParamInterface<ChestCase> {};

TEST_P(ChestLava, LavaBurnsAChestAndOnlyARealOneLosesTheLevel)
{
    Build(Prefab(GetParam().prefab, "chest", 0, CHEST_REST) + "," + Droplet("drop", 0, 1.2f, true));
    Run(2.0f);
    auto* chest = Get<TreasureChest>("chest");
    EXPECT_TRUE(chest->isDead);
    EXPECT_EQ(chest->object().layer, Character::DEAD_LAYER);
    // Both chests die of the droplet, but only the real one may report Lose. This separates the
    // actor's death from the loss of the level.
    EXPECT_EQ(map->loseCalls, GetParam().loses ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Actors, ChestLava,
                         testing::Values(ChestCase{"Real", "TreasureChest", true}, ChestCase{"Fake", "FakeChest", false}),
                         [](const auto& i) { return std::string(i.param.name); });

class ChestMagma : public ActorStage, public testing::WithParamInterface<ChestCase> {};

TEST_P(ChestMagma, AChestThatFallsIntoALavaPoolShattersAndTheLevelIsLost)
{
    // The pool is a trigger filling y = 0 to 0.6, so the chest sinks into it instead of landing on
    // top. It has no droplets, which makes its "Magma" tag the thing the chest meets.
    const std::string pool = R"({"name": "pool", "tag": "Magma", "position": [0, 0.3], "components": [
        {"$type": "BoxCollider2D", "size": [1.2, 0.6], "isTrigger": true}]})";
    Build(pool + "," + Prefab(GetParam().prefab, "chest", 0, 1.8f));
    Run(2.0f);
    EXPECT_TRUE(Get<TreasureChest>("chest")->isDead);
    // Shattering switches the whole object off.
    EXPECT_FALSE(Object("chest")->activeSelf());
    EXPECT_EQ(map->loseCalls, 1) << "even a fake chest loses the level here";
}
INSTANTIATE_TEST_SUITE_P(Actors, ChestMagma,
                         testing::Values(ChestCase{"Real", "TreasureChest", true}, ChestCase{"Fake", "FakeChest", true}),
                         [](const auto& i) { return std::string(i.param.name); });

struct TiltCase {
    const char* name;
    float tilt;
    bool rights;
};
class ChestTilt : public ActorStage, public testing::WithParamInterface<TiltCase> {};

TEST_P(ChestTilt, AnOpeningChestRightsItselfTheShortWayWhenItLeansPastTenDegrees)
{
    // Held in place so that only the chest's own straightening turns it.
    Build(Prefab("TreasureChest", "chest", 0, 0.6f,
                 R"("rotation": )" + std::to_string(GetParam().tilt) + R"(, "components": [{"$type": "Body2D", "bodyType": 2}])"));
    Run(0.1f);
    Get<TreasureChest>("chest")->Rescue();
    // Keeps the largest lean seen in any frame. The final angle alone could not tell a short turn
    // from one that went right round.
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        scene->Frame(1.0f / 60);
        // Brings the angle into the range -180 up to 180, so that a lean has one value however the
        // node stores it. A stored 348 gives 888, then 168 after the remainder, and finally -12.
        float a = std::fmod(Object("chest")->node().LocalRotation() + 540.0f, 360.0f) - 180.0f;
        widest = std::max(widest, std::fabs(a));
    }
    const float a = std::fmod(Object("chest")->node().LocalRotation() + 540.0f, 360.0f) - 180.0f;
    // A righted chest may end up to 5 degrees off level, while one that leans less than the limit
    // must keep its angle.
    if (GetParam().rights) EXPECT_LE(std::fabs(a), 5.0f);
    else EXPECT_NEAR(a, GetParam().tilt, 0.01f);
    EXPECT_LE(widest, std::fabs(GetParam().tilt) + 0.01f) << "it never swings round the long way";
    EXPECT_TRUE(Get<TreasureChest>("chest")->isOpened);
}
INSTANTIATE_TEST_SUITE_P(Actors, ChestTilt,
                         testing::Values(TiltCase{"TwelveRight", -12, true}, TiltCase{"TwelveLeft", 12, true},
                                         TiltCase{"Eight", 8, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ActorStage, LavaBurnsASwordOnceAndTheLevelIsLost)
{
    // The second droplet starts higher and a little to the side, so it arrives after the first has
    // burnt the sword. A single Lose shows that the later hit is ignored.
    Build(Prefab("Sword", "sword", 0, 0.06f) + "," + Droplet("d1", 0, 0.6f, true) + "," + Droplet("d2", 0.05f, 1.0f, true));
    Run(2.0f);
    EXPECT_TRUE(Get<Sword>("sword")->IsBurnt());
    EXPECT_EQ(Object("sword")->layer, Character::DEAD_LAYER);
    EXPECT_EQ(map->loseCalls, 1);
}

} // namespace

namespace {
struct PrincessCause {
    const char* tag;
    bool trigger;
    const char* anim; // "" when she lives
};
class PrincessCauses : public ActorStage, public testing::WithParamInterface<PrincessCause> {};

// Hands her the touch events directly instead of waiting for physics. The thing stands 3 units
// away, so she does not run into it by herself and the event made here is the one being tested.
TEST_P(PrincessCauses, EachCauseKillsHerWithItsOwnDeath)
{
    const PrincessCause& c = GetParam();
    Build(Prefab("Princess", "princess", 0, STAND) + R"(, {"name": "thing", "tag": ")" + c.tag +
          R"(", "position": [3, 0.3], "components": [{"$type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": )" +
          (c.trigger ? "true" : "false") + "}]}");
    Run(0.3f);
    auto* princess = Get<Princess>("princess");
    SceneObject& other = *Object("thing");
    if (c.trigger) {
        princess->OnTriggerEnter(*other.GetComponent<Collider2D>());
    } else {
        // A minimal contact: the other object and one point at her own position. No impulse is
        // filled in, so a death here comes from the tag and not from the force of a blow.
        Contact2D touch;
        touch.object = &other;
        touch.pointCount = 1;
        touch.points[0].point = princess->GetRB()->Position();
        princess->OnContactBegin(touch);
    }
    EXPECT_EQ(princess->isDead, *c.anim != '\0');
    if (*c.anim) {
        EXPECT_EQ(AnimOf(Object("princess")), c.anim);
    }
}
// The saw kills through either kind of touch, and the "Trigger" suffix keeps its two test names
// apart, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Actors, PrincessCauses,
                         testing::Values(PrincessCause{"Saw", false, "die(red)"}, PrincessCause{"Saw", true, "die(red)"},
                                         PrincessCause{"ToxicCloud", false, "die(red)"}, PrincessCause{"FrostCloud", false, "die_cold"},
                                         PrincessCause{"Magma", true, ""}, PrincessCause{"Ground", false, ""}),
                         [](const auto& i) { return std::string(i.param.tag) + (i.param.trigger ? "Trigger" : ""); });
} // namespace

namespace {
// ---------------------------------------------------------------- what is heard

TEST_F(ActorStage, ASwordClanksOnlyAboveItsImpulseAndAtMostOncePerPause)
{
    // The services must be there before Build, so that the actors find them from their first
    // frame.
    WithSoundAndEffects();
    Build(Prefab("Sword", "sword", 0, 0.06f));
    Run(0.5f);
    // Created only after the sword has had half a second to settle, so the noise of its own
    // landing is not counted.
    test::SoundLog heard;
    auto* sword = Get<Sword>("sword");
    // Feeds the sword a made-up landing. The larger impulse is put in the second point, so code
    // that read only the first would see 0.5 and stay silent.
    auto landing = [&](float impulse) {
        Contact2D c;
        c.object = Object("floor");
        c.pointCount = 2;
        c.points[0].normalImpulse = 0.5f;
        c.points[1].normalImpulse = impulse; // the largest counts
        sword->OnContactBegin(c);
    };
    landing(3.0f);
    EXPECT_EQ(heard.Entries().size(), 0u) << "exactly 3 is silent";
    landing(3.5f);
    EXPECT_EQ(heard.Entries().size(), 1u);
    Run(0.3f);
    landing(5.0f);
    EXPECT_EQ(heard.Entries().size(), 1u) << "a second clank within 0.6 s is not heard";
    // Now 0.7 seconds have passed since the clank that was heard, but only 0.4 since the silenced
    // one. The pause therefore runs from the last audible clank, and silent landings do not extend
    // it.
    Run(0.4f);
    landing(5.0f);
    EXPECT_EQ(heard.Entries().size(), 2u);
}

TEST_F(ActorStage, ARescuedPrincessCheersOnceAndOneWhoDiesFirstNever)
{
    WithSoundAndEffects();
    Build(Prefab("Princess", "glad", -1, STAND) + "," + Prefab("Princess", "doomed", 1, STAND) + "," +
          Prefab("TreasureChest", "chest", 2.5f, CHEST_REST));
    Run(0.3f);
    test::SoundLog heard;
    Get<Princess>("glad")->Rescue();
    Get<Princess>("doomed")->Rescue();
    Get<TreasureChest>("chest")->Rescue();
    // The doomed princess dies in the gap between her rescue and her cheer, so only the glad one
    // may add a "win2" sound.
    Run(0.5f);
    Get<Princess>("doomed")->Die("die(red)");
    Run(1.0f);
    // By now the chest is open, so a repeated sound or a restarted animation would show up in the
    // checks below.
    Get<TreasureChest>("chest")->Rescue(); // opening an open chest again does nothing
    Run(1.5f);
    EXPECT_EQ(heard.CountPrefix("win2"), 1) << "one princess's joy";
    EXPECT_EQ(heard.CountPrefix("purchase"), 1) << "one chest opening";
    EXPECT_EQ(AnimOf(Object("glad")), "win_loop");
    EXPECT_EQ(AnimOf(Object("chest")), "chest/open_light");
}
} // namespace
