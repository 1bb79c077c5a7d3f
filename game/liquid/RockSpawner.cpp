/*
 * Answers a hardening droplet with a pooled rock piece and thins out the puffs and hisses that go
 * with it. The gradual build and the borrowing come from Spawner; this class adds the shared
 * Instance pointer, a piece counter for the puff and a timed flag for the sound.
 */
#include "game/liquid/RockSpawner.h"

#include "engine/core/Random.h"
#include "engine/physics/Body2D.h"
#include "game/audio/SoundManager.h"
#include "game/hazards/EffectManager.h"

using namespace qm;

RockSpawner* RockSpawner::Instance = nullptr;

void RockSpawner::Awake()
{
    if (!Instance) Instance = this;
}

void RockSpawner::Init()
{
    Instance = this;
    Spawner::Init();
}

void RockSpawner::Forget()
{
    // A pool destroyed after another took over must leave the newer pointer alone.
    if (Instance == this) Instance = nullptr;
}

void RockSpawner::GenRock(SceneObject* current, SceneObject*)
{
    if (!current) return;
    const Vec3 pos = current->node().LocalPosition();
    SceneObject* rock = Get(0);
    if (!rock) return;
    rock->node().SetLocalPosition(pos);
    // A piece back from an earlier play must not fly off with the speed it had then.
    if (Body2D* body = rock->GetComponent<Body2D>()) {
        body->SetVelocity({});
        body->SetAngularVelocity(0);
    }
    // Get passes over active objects, so this is also what marks the piece as taken.
    rock->SetActive(true);

    // With `prop` 3 the count goes from 0 to -1 (puff, back to 3), then 2, 1, 0 (puff): pieces 1,
    // 4 and 7.
    if (--count < 1) {
        if (EffectManager::Instance)
            if (EffectAbstract* puff = EffectManager::Instance->Get(0)) puff->Active(pos);
        count = prop;
    }
    if (canPlaySFX) {
        canPlaySFX = false;
        Invoke("ResetTimer", 0.5f);
        if (SoundManager::Instance && !lavaOnWaterSFXs.empty()) {
            const int i = Random::Range(0, static_cast<int>(lavaOnWaterSFXs.size()));
            SoundManager::Instance->PlaySFX(lavaOnWaterSFXs[static_cast<size_t>(i)], 0.5f, 0);
        }
    }
}

void RockSpawner::ResetTimer() { canPlaySFX = true; }

void RockSpawner::Describe(FieldTable<RockSpawner>& f)
{
    f.Base<Spawner>()
        .Field("lavaOnWaterSFXs", &RockSpawner::lavaOnWaterSFXs)
        .Field("prop", &RockSpawner::prop)
        .Method("ResetTimer", &RockSpawner::ResetTimer);
}

QM_COMPONENT(RockSpawner)
