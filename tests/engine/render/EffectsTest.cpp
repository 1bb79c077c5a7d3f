// Trails and particle systems, stepped through real frames.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TrailView.h"

using namespace qm;
using namespace qm::test;

namespace {
// With no rate and no start speed, the burst is the sole source of particles and gravity the sole
// thing that moves them, so they fall as one clump straight down from the emitter.
ParticleSystem& MakeBurst(Scene& scene, int count, float lifetime, float gravity)
{
    SceneObject* o = scene.CreateObject("sparks");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->sprite = Sprite::Load("sprites/white");
    ps->rateOverTime = 0;
    ps->bursts = {{0, static_cast<float>(count)}};
    ps->startSpeed = 0;
    ps->startLifetime = lifetime;
    ps->gravityModifier = gravity;
    ps->startSize = ps->endSize = 0.1f;
    ps->startColor = ps->endColor = {1, 0, 0, 1};
    ps->loop = false;
    ps->Play(); // it woke before the burst was set
    return *ps;
}

// Counts the nearly red pixels in rows y0 up to but not including y1. Row 0 is the top of the
// picture.
int RedRows(const Image& img, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < img.width; ++x) n += Near(GlFixture::At(img, x, y), 255, 0, 0, 60) ? 1 : 0;
    }
    return n;
}
} // namespace

TEST_F(GlFixture, ABurstLivesItsLifetimeAndFallsUnderGravity)
{
    AddCamera(1);
    ParticleSystem& ps = MakeBurst(*scene, 30, 0.5f, 1);
    EXPECT_EQ(ps.ParticleCount(), 30);
    scene->RunFor(0.3f);
    EXPECT_EQ(ps.ParticleCount(), 30);
    const Image img = Draw();
    // After ~0.3 s of free fall they are ~0.45 units (36 px) below the emitter at the centre.
    EXPECT_EQ(RedRows(img, 0, 90), 0) << "nothing above the fall";
    // The emitter is at row 80, so a fall of about 36 px puts the clump near row 116, inside
    // 105..125.
    EXPECT_GT(RedRows(img, 105, 125), 0);
    // Together with the frame run by Draw this brings the age past 0.6 s, beyond the 0.5 s
    // lifetime.
    scene->RunFor(0.3f);
    EXPECT_EQ(ps.ParticleCount(), 0) << "every particle died at the end of its life";
}

TEST_F(GlFixture, EmissionFollowsRateBurstsStopAndTheCap)
{
    SceneObject* o = scene->CreateObject("fountain");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->rateOverTime = 30;
    // Longer than the 2.5 s simulated here, so no particle dies and the counts show emission
    // alone.
    ps->startLifetime = 10;
    ps->maxParticles = 1000;
    ps->bursts = {{0.5f, 20}};
    scene->RunFor(1.0f);
    // One second at 30 per second, plus the burst of 20 at 0.5 s.
    EXPECT_NEAR(ps->ParticleCount(), 30 + 20, 2);
    ps->Stop();
    scene->RunFor(0.5f);
    EXPECT_NEAR(ps->ParticleCount(), 50, 2) << "stopped: no new ones, the live ones stay";
    // About 50 are alive, and another second at 30 per second would pass 55, so the cap has to
    // hold back the rest.
    ps->maxParticles = 55;
    ps->Play();
    scene->RunFor(1.0f);
    EXPECT_EQ(ps->ParticleCount(), 55);
}

TEST_F(GlFixture, ATrailCoversThePathBehindAMovingObjectAndFades)
{
    AddCamera(1);
    SceneObject* o = scene->CreateObject("comet");
    auto* trail = o->AddComponent<TrailView>();
    trail->sprite = Sprite::Load("sprites/white");
    trail->startWidth = trail->endWidth = 0.1f;
    trail->startColor = trail->endColor = {1, 0, 0, 1};
    trail->time = 0.5f;
    o->node().SetLocalPosition({0, -0.8f});
    // The 21 frames take 0.35 s, less than the trail's 0.5 s, so the first points still exist when
    // the picture is taken.
    for (int i = 0; i <= 20; ++i) {
        o->node().SetLocalPosition({0, -0.8f + 0.08f * static_cast<float>(i)});
        scene->Frame(1.0f / 60.0f);
    }
    Image img = Draw();
    // The path from y = -0.8 to 0.8 world (pixels 144 .. 16) is red along the middle column.
    for (int y : {30, 80, 130}) EXPECT_TRUE(Near(At(img, 45, y), 255, 0, 0, 40)) << y;
    // The trail is 0.1 units or 8 px wide, about 4 px either side of column 45; column 20 is well
    // clear of it.
    EXPECT_FALSE(Near(At(img, 20, 80), 255, 0, 0, 40)) << "only as wide as the trail";
    scene->RunFor(0.6f); // standing still: the old points expire
    img = Draw();
    EXPECT_FALSE(Near(At(img, 45, 130), 255, 0, 0, 40));
    EXPECT_LE(trail->PointCount(), 1);
}
