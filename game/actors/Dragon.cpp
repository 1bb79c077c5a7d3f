/*
 * Drives a cycle of rest and fire from Update with two counters: waitTimer runs up to waitTime,
 * then timer runs up to fireTime, and both go back to 0 together. Animation, particles and sound
 * change at the two edges of the fire phase, and a delayed call replaces the opening burst with
 * the looping roar. Awake looks up the components, and a dragon that lacks a rig, flame or audio
 * source still keeps its cycle.
 */
#include "game/actors/Dragon.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/SettingPanel.h"

using namespace qm;

namespace {
void PlayAll(ParticleSystem& ps, bool on)
{
    for (ParticleSystem* p : ps.object().GetComponentsInChildren<ParticleSystem>(true)) {
        if (on) p->Play();
        else p->Stop();
    }
}

void PlayOnce(AudioSource& audio, const SoundClip& clip)
{
    audio.SetLoop(false);
    audio.SetClip(clip);
    audio.Play();
}
} // namespace

void Dragon::Awake()
{
    firePS = GetComponentInChildren<ParticleSystem>(true);
    ani = GetComponentInChildren<SkeletonAnimation>(true);
    audio = GetComponentInChildren<AudioSource>(true);
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) {
        ps->bounce = bounce;
        ps->dampen = dampen;
        ps->lifetimeLoss = lifetimeLoss;
    }
    if (!firePS) Log::Error("dragon '", object().Path(), "' has no flame: it breathes nothing");
}

// True also means that audio is set, so callers may dereference it.
bool Dragon::Audible() const { return audio && SettingPanel::IsSFXEnabled() && fireTime < SILENT_FIRE_TIME; }

void Dragon::PlayFlameLoop()
{
    // A breath shorter than the loop's delay is over by now: no roar through the rest.
    if (!Audible() || !IsBreathing()) return;
    audio->SetClip(flameLoop);
    audio->SetLoop(true);
    audio->Play();
}

void Dragon::Update()
{
    // Runs before the early returns, so that resting frames also pause or stop the sound.
    KeepRoarInStep();
    const float dt = scene().clock().deltaTime;
    // With steps of 0.25 s, waitTime 1 and fireTime 3, four frames rest, the fifth lights the
    // flame and the seventeenth puts it out.
    if (waitTimer < waitTime) {
        waitTimer += dt;
        return;
    }
    if (timer == 0) {
        if (ani) {
            ani->SetAnimation(startFireAni, false);
            ani->AddAnimation(fireAni, true);
        }
        if (firePS) PlayAll(*firePS, true);
        if (Audible()) PlayOnce(*audio, flameStart);
        // The string must match the name registered in Describe.
        Invoke("PlayFlameLoop", FLAME_LOOP_DELAY);
    }
    if (timer < fireTime) {
        timer += dt;
        return;
    }
    if (Audible()) PlayOnce(*audio, flameOff);
    if (firePS) PlayAll(*firePS, false);
    if (ani) {
        ani->SetAnimation(stopAni, false);
        ani->AddAnimation(idleAni, true);
    }
    timer = 0;
    waitTimer = 0;
}

void Dragon::KeepRoarInStep()
{
    if (!audio) return;
    // The roar is the dragon's own sound: it holds while the game is paused and stops when effects go off.
    const bool paused = scene().clock().timeScale == 0;
    // A source resumed here meets the effects setting only on the next frame, so effects switched
    // off during a pause cut the roar one frame after play goes on.
    if (audio->IsPaused()) {
        if (!paused) audio->Resume();
        return;
    }
    if (!audio->IsPlaying()) return;
    if (!SettingPanel::IsSFXEnabled()) audio->Stop();
    else if (paused) audio->Pause();
}

void Dragon::Describe(FieldTable<Dragon>& f)
{
    f.Field("fireTime", &Dragon::fireTime)
        .Field("waitTime", &Dragon::waitTime)
        .Field("bounce", &Dragon::bounce)
        .Field("dampen", &Dragon::dampen)
        .Field("lifetimeLoss", &Dragon::lifetimeLoss)
        .Field("stopAni", &Dragon::stopAni)
        .Field("fireAni", &Dragon::fireAni)
        .Field("idleAni", &Dragon::idleAni)
        .Field("startFireAni", &Dragon::startFireAni)
        .Field("flameStart", &Dragon::flameStart)
        .Field("flameLoop", &Dragon::flameLoop)
        .Field("flameOff", &Dragon::flameOff)
        .Method("PlayFlameLoop", &Dragon::PlayFlameLoop);
}

QM_COMPONENT(Dragon)
