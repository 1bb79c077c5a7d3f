// The effect pool with the game's own effect templates, stepped through real
// frames: which entry a request gets, when the pool grows, how entries come
// back, and the shared lava pulse.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/hazards/EffectManager.h"
#include "game/hazards/ExplodeEffect.h"
#include "game/hazards/FirePS.h"
#include "game/hazards/SmokeEffect.h"
#include "game/hazards/SmokeEffect2.h"
#include "support/GameFixture.h"
#include "support/SoundLog.h"

using namespace qm;

// Sets up a scene with the effect pool but without the game around it, so entry counts depend only
// on what a test requests.
class EffectPool : public test::GameFixture {
protected:
    void SetUp() override
    {
        // The base goes first, because it provides the scene the pool is created in.
        GameFixture::SetUp();
        scene->Instantiate(*Resources::LoadTemplate("prefabs/effects/EffectManager"));
        // Gives the pool a frame to start before the tests use it.
        RunFrames(1);
        ASSERT_NE(EffectManager::Instance, nullptr);
    }
    EffectManager& Pool() { return *EffectManager::Instance; }
    // Adds up the particles of all the systems in an entry. Inactive children are included, so an
    // entry that has switched itself off is still counted.
    static int Particles(const EffectAbstract& e)
    {
        int n = 0;
        for (ParticleSystem* p : e.object().GetComponentsInChildren<ParticleSystem>(true)) n += p->ParticleCount();
        return n;
    }
    /// A plank lying in the level, turned and stretched, for the effects that play over a sprite.
    SpriteView& Plank(Vec3 at = {1.5f, -2, 0})
    {
        // The plank is 2 by 0.4, so in its own space it reaches 1 and 0.2 from its middle; the
        // test of covered shapes relies on these numbers.
        SceneObject* o = scene->CreateObject("plank");
        o->node().SetPosition(at);
        o->node().SetRotation(30);
        auto* sv = o->AddComponent<SpriteView>();
        sv->sprite = Sprite::Load("sprites/wall");
        sv->drawMode = SpriteDrawMode::Sliced;
        sv->size = {2, 0.4f};
        return *sv;
    }
};

// Get only picks an entry and Active marks it busy, so each blast must be started before the next
// request for the pool to see it as taken.
TEST_F(EffectPool, ABlastKeepsItsEntryUntilItsParticlesEndAndThePoolGrowsOnlyWhenAllAreBusy)
{
    ASSERT_EQ(Pool().EntryCount(3), 4);
    std::vector<EffectAbstract*> taken;
    // Four entries exist at first, so the fifth request is the one that makes the pool grow.
    for (int i = 0; i < 5; ++i) {
        EffectAbstract* e = Pool().Get(3);
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->isUsing) << "an idle entry";
        for (EffectAbstract* t : taken) EXPECT_NE(e, t) << "a busy blast is never handed out again";
        e->Active(Vec3{static_cast<float>(i), 0, 0});
        EXPECT_TRUE(e->isUsing);
        EXPECT_TRUE(e->object().activeInHierarchy());
        taken.push_back(e);
    }
    EXPECT_EQ(Pool().EntryCount(3), 5) << "grown by one once the four were busy";
    // All five are busy, so this request adds a sixth, which is never started and stays idle.
    EXPECT_FALSE(Pool().Get(3)->object().activeSelf()) << "a new entry waits inactive until started";
    EXPECT_EQ(Pool().EntryCount(3), 6);

    RunSeconds(2.5f);
    for (EffectAbstract* e : taken) {
        EXPECT_FALSE(e->isUsing) << "its particles ended it";
        EXPECT_FALSE(e->object().activeSelf());
    }
    // Five finished entries and the unused sixth serve these six requests without growth.
    for (int i = 0; i < 6; ++i) Pool().Get(3)->Active(Vec3{});
    EXPECT_EQ(Pool().EntryCount(3), 6) << "finished blasts are reused, so the pool stops growing";
}

// The isUsing field and the IsUsing() method differ for a puff: the field stays false, so the pool
// may hand the entry out again, while the method tells whether it is still playing.
TEST_F(EffectPool, ASmokePuffEntryIsHandedOutAgainAndRestartedWhereItIsAskedFor)
{
    EffectAbstract* first = Pool().Get(0);
    first->Active(Vec3{-2, 0, 0});
    EffectAbstract* second = Pool().Get(0);
    EXPECT_EQ(second, first) << "a puff never marks itself busy";
    second->Active(Vec3{2, 1, 0});
    EXPECT_EQ(Pool().EntryCount(0), 4);
    EXPECT_TRUE(first->IsUsing());
    RunFrames(3);
    // Its particles live in the world: the first puff goes on where it started.
    int left = 0, right = 0;
    // The two places are about 4.1 apart, so no particle lies within 0.6 of both.
    for (Vec2 p : first->GetComponent<ParticleSystem>()->ParticlePositions()) {
        left += Distance(p, {-2, 0}) < 0.6f ? 1 : 0;
        right += Distance(p, {2, 1}) < 0.6f ? 1 : 0;
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    RunSeconds(2.0f);
    EXPECT_FALSE(first->IsUsing()) << "done once its particles have died";
}

TEST_F(EffectPool, AnEffectGivenAParentPlaysThereAndFollowsIt)
{
    SceneObject* torch = scene->CreateObject("torch");
    torch->node().SetPosition({3, 3, 0});
    EffectAbstract* e = Pool().Get(0);
    // Given a node, the effect sits exactly on it with no offset, and goes on following it when it
    // moves later.
    e->Active(torch->node());
    EXPECT_EQ(Distance(e->node().Position(), Vec3{3, 3, 0}), 0.0f);
    torch->node().SetPosition({-1, 2, 0});
    EXPECT_EQ(Distance(e->node().Position(), Vec3{-1, 2, 0}), 0.0f);
    EXPECT_GT(e->GetComponent<ParticleSystem>()->ParticleCount(), 0);
}

// Effect 8 is started over a plank turned by 30 degrees, which would show up an effect that
// ignored the sprite's rotation or size.
TEST_F(EffectPool, EffectsOverASpriteCoverItsShape)
{
    SpriteView& plank = Plank();
    EffectAbstract* e = Pool().Get(8);
    e->Active(plank);
    const Node& n = plank.node();
    for (ParticleSystem* ps : e->object().GetComponentsInChildren<ParticleSystem>()) {
        ASSERT_GT(ps->ParticleCount(), 0) << ps->object().name;
        // The bounds start inside out, so the first particle sets all four.
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (Vec2 p : ps->ParticlePositions()) {
            // Particle positions are in world space. Taking them into the plank's own space undoes
            // the turn, and the limits become plain half sizes of 1 and 0.2.
            const Vec3 local = n.InverseTransformPoint({p.x, p.y, 0});
            EXPECT_LE(std::abs(local.x), 1.0f + 1e-3f) << ps->object().name;
            EXPECT_LE(std::abs(local.y), 0.2f + 1e-3f) << ps->object().name;
            lo = {std::min(lo.x, local.x), std::min(lo.y, local.y)};
            hi = {std::max(hi.x, local.x), std::max(hi.y, local.y)};
        }
        // More than half of the plank's length of 2 has to be covered.
        EXPECT_GT(hi.x - lo.x, 1.0f) << "spread along the plank, not bunched at its middle";
    }
}

TEST_F(EffectPool, TwoPlanksSetAlightTogetherBothBurnThoughTheyShareTheEntry)
{
    SpriteView& a = Plank({-2, 0, 0});
    SpriteView& b = Plank({2, 0, 0});
    EffectAbstract* fire = Pool().Get(10);
    fire->Active(a);
    // The entry is burning and is still the one handed out, so the second start reuses it.
    EXPECT_EQ(Pool().Get(10), fire);
    fire->Active(b);
    RunSeconds(0.3f);
    int onA = 0, onB = 0;
    for (ParticleSystem* ps : fire->object().GetComponentsInChildren<ParticleSystem>()) {
        for (Vec2 p : ps->ParticlePositions()) {
            // The planks are 4 apart, so circles of 1.5 around their middles do not overlap and no
            // particle counts for both.
            onA += Distance(p, {-2, 0}) < 1.5f ? 1 : 0;
            onB += Distance(p, {2, 0}) < 1.5f ? 1 : 0;
        }
    }
    EXPECT_GT(onA, 10) << "the first fire goes on after the entry was restarted on the second plank";
    EXPECT_GT(onB, 10);
}

// One row per effect: its number in the pool, whether it is started over a sprite or at a point,
// and the class its entry must have.
struct Numbered {
    int number;
    bool overSprite;
    const char* entryClass;
};

// Inherits the pool's set-up, so every effect number is tested in a new scene with an unused pool.
class EveryEffect : public EffectPool, public testing::WithParamInterface<Numbered> {};

TEST_P(EveryEffect, PlaysVisiblyTheWayItsCallersStartItAndIsOverWithinThreeSeconds)
{
    const Numbered c = GetParam();
    EffectAbstract* e = Pool().Get(c.number);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Type().name, c.entryClass);
    // The argument picks the overload of Active, a sprite or a position.
    if (c.overSprite) e->Active(Plank());
    else e->Active(Vec3{0.5f, 1, 0});
    RunFrames(6);
    EXPECT_GT(Particles(*e), 3) << "something to see a tenth of a second in";
    RunSeconds(3.0f);
    EXPECT_EQ(Particles(*e), 0);
    // Both are checked because some effects never set the field; for those only the method shows
    // that they have ended.
    EXPECT_FALSE(e->isUsing) << "back in the pool";
    EXPECT_FALSE(e->IsUsing());
}

// Covers the numbers 0 to 11. The last argument names the cases "Effect0" to "Effect11", since
// test names may hold only letters, digits and underscores and must differ.
INSTANTIATE_TEST_SUITE_P(Pool, EveryEffect,
                         testing::Values(Numbered{0, false, "SmokeEffect"}, Numbered{1, false, "SmokeEffect"},
                                         Numbered{2, false, "SmokeEffect2"}, Numbered{3, false, "ExplodeEffect"},
                                         Numbered{4, false, "ExplodeEffect"}, Numbered{5, false, "SmokeEffect2"},
                                         Numbered{6, false, "FirePS"}, Numbered{7, true, "SmokeEffect"},
                                         Numbered{8, true, "SmokeEffect"}, Numbered{9, true, "SmokeEffect"},
                                         Numbered{10, true, "SmokeEffect"}, Numbered{11, false, "SmokeEffect2"}),
                         [](const testing::TestParamInfo<Numbered>& i) { return "Effect" + std::to_string(i.param.number); });

// 120 frames are three full cycles, sampled once a frame.
TEST_F(EffectPool, TheLavaPulseRepeatsEveryFortyFramesBetweenMinusOneAndOne)
{
    std::vector<float> v;
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        v.push_back(Pool().GetSinValue());
    }
    // A quarter of the cycle is ten whole frames, so the samples can land on the peaks themselves.
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    EXPECT_NEAR(*lo, -1.0f, 1e-4f);
    EXPECT_NEAR(*hi, 1.0f, 1e-4f);
    // The sum stays on the left of the comparison, which keeps the index in range without
    // subtracting from an unsigned size.
    for (std::size_t i = 0; i + 40 < v.size(); ++i) EXPECT_NEAR(v[i], v[i + 40], 1e-5f) << "frame " << i;
    // A sine shifted by half its cycle, here 20 frames, is its own negative.
    for (std::size_t i = 0; i + 20 < v.size(); ++i) EXPECT_NEAR(v[i], -v[i + 20], 1e-4f) << "half a cycle apart";
}

// 12 is the first number past the last effect and -1 lies below the first, so both ends of the
// range are tested.
TEST_F(EffectPool, ANumberWithoutATemplateIsRefusedAndSaidSo)
{
    // Capturing has to start before the request, or the message would be missed; it is switched
    // off at the end for the tests that follow.
    Log::Capture(true);
    EXPECT_EQ(Pool().Get(12), nullptr);
    EXPECT_EQ(Pool().Get(-1), nullptr);
    EXPECT_NE(Log::Captured().find("no effect number 12"), std::string::npos);
    Log::Capture(false);
}

// The game scene's pool and its firework displays.
class GameEffects : public test::GameFixture {};

TEST_F(GameEffects, TheResultFireworksGoOffWithTheirSound)
{
    StartGame();
    ASSERT_NE(EffectManager::Instance, nullptr);
    // Made before the display starts, so that it hears the sound.
    test::SoundLog heard;
    EffectManager::Instance->PlayFireWork2();
    EXPECT_EQ(heard.Count(SFX::firework), 1);
    RunSeconds(1.0f);
    int sparks = 0;
    // Sparks are counted through the children, as one firework is made of several particle
    // systems.
    for (ParticleSystem* p : EffectManager::Instance->fireworks2.front()->object().GetComponentsInChildren<ParticleSystem>())
        sparks += p->ParticleCount();
    EXPECT_GT(sparks, 20);

    EffectManager::Instance->PlayFireWork();
    RunSeconds(1.0f); // the last burst goes off 0.9 s in, while the first still glows
    int bursts = 0;
    // Each burst with live particles counts once, however many it has, so 4 means that all of them
    // glow at the same moment.
    for (const auto& p : EffectManager::Instance->fireworks) bursts += p->ParticleCount() > 0 ? 1 : 0;
    EXPECT_EQ(bursts, 4) << "every burst of the win panel's display has gone off";
}
