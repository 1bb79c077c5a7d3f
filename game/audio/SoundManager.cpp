/*
 * Plays effects, music and the lava loop through three audio sources taken from child nodes in
 * Awake, with clips looked up in soundLibrary. The first manager to wake becomes Instance; one
 * that wakes while it exists gets no players, and the null checks keep its calls silent. Two
 * routines work over time: PlayLater holds back a delayed effect and checks soundEpoch_ before
 * playing it, and Fade changes the music while isChanging makes other fades wait.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/store/PrefStore.h"
#include "game/ui/SettingPanel.h"

using namespace qm;

SoundManager* SoundManager::Instance = nullptr;

namespace {
constexpr float DELAYED_LOUDER = 0.15f; // a delayed effect comes in over what is sounding by then
constexpr float DUCKED = 0.1f;
constexpr float RESUMED = 0.5f;

AudioSource* PlayerOf(const Node& n, int child)
{
    Node* c = child < n.ChildCount() ? n.GetChild(child) : nullptr;
    AudioSource* s = c ? c->object().GetComponent<AudioSource>() : nullptr;
    if (!s) Log::Error("SoundManager: child ", child, " of '", n.object().name, "' has no AudioSource");
    return s;
}
} // namespace

void SoundManager::Describe(FieldTable<SoundManager>& f) { f.Field("soundLibrary", &SoundManager::soundLibrary); }

void SoundManager::Awake()
{
    if (Instance) return; // a second manager stays silent
    Instance = this;
    sfxPlayer.Reset(PlayerOf(node(), 0));
    musicPlayer.Reset(PlayerOf(node(), 1));
    lavaSource.Reset(PlayerOf(node(), 2));
}

void SoundManager::OnDisable()
{
    // Disabling stops the fade routine; a flag left set would hold every later fade forever.
    isChanging = false;
}

void SoundManager::OnDestroy()
{
    // A second manager that goes away must not clear the pointer to the first.
    if (Instance == this) Instance = nullptr;
}

bool SoundManager::EffectsOn() { return SettingPanel::IsSFXEnabled(); }
bool SoundManager::MusicOn() { return Prefs::GetInt("MusicOn", 1) == 1; }

void SoundManager::PlaySFX(SFX name, float vol, float time) { PlaySFX(soundLibrary.GetClip(name), vol, time); }

void SoundManager::PlaySFX(const SoundClip& clip, float vol, float time)
{
    if (!clip || !EffectsOn() || !sfxPlayer) return;
    if (time == 0) {
        sfxPlayer->PlayOneShot(clip, vol);
        return;
    }
    StartRoutine(PlayLater(clip, vol, time));
}

Routine SoundManager::PlayLater(SoundClip clip, float vol, float time)
{
    // StopLevelSounds raises the epoch, so an effect asked for at epoch 3 that wakes at epoch 4
    // stays silent. The clip is a by-value parameter because the routine outlives the caller's
    // argument.
    const int epoch = soundEpoch_;
    co_await Seconds(time);
    if (sfxPlayer && epoch == soundEpoch_) sfxPlayer->PlayOneShot(clip, vol + DELAYED_LOUDER);
}

void SoundManager::PlayMusic(SFX name, float vol)
{
    if (!musicPlayer) return;
    if (!musicPlayer->IsPlaying()) {
        PlayMusic(soundLibrary.GetClip(name), vol);
        return;
    }
    musicPlayer->Resume();
    // With both flags false a different piece fades in, while the same piece just takes the new
    // volume.
    ChangeMusic(name, vol, false, false);
}

void SoundManager::PlayMusic(const SoundClip& clip, float vol)
{
    if (!clip || !musicPlayer || musicPlayer->IsPlaying()) return;
    musicPlayer->SetClip(clip);
    musicPlayer->SetVolume(vol);
    musicPlayer->Play();
    if (!MusicOn()) musicPlayer->Pause(); // loaded and held, so that switching music on starts it
}

void SoundManager::ChangeMusic(SFX name, float vol, bool noFade, bool useTime)
{
    if (!MusicOn() || !musicPlayer) return;
    const SoundClip clip = soundLibrary.GetClip(name);
    // Pieces are compared by clip name, so two effect names that share a clip count as the same
    // music and do not restart it.
    if (musicPlayer->ClipName() != clip.Name()) {
        if (!noFade) {
            StartRoutine(Fade(clip, vol));
            return;
        }
        // The position has to be read while the old clip is still set.
        const float at = musicPlayer->Time();
        musicPlayer->SetClip(clip);
        if (useTime) musicPlayer->SetTime(at);
        musicPlayer->SetVolume(vol);
        musicPlayer->Play();
        return;
    }
    musicPlayer->SetVolume(vol);
    if (!musicPlayer->IsPlaying()) musicPlayer->Play();
}

Routine SoundManager::Fade(SoundClip clip, float vol)
{
    Log::Info("ISISIS:", isChanging ? "True" : "False");
    while (isChanging) co_await NextFrame();
    // Nothing suspends between the end of the wait and this line, so of several waiting fades just
    // one goes on; the others find the flag set again.
    isChanging = true;
    // The player holds volumes in 0..1: a target above 1 could never be reached.
    const float target = std::clamp(vol, 0.0f, 1.0f);
    // Fixed before the loop because the volume itself shrinks. Each step takes DeltaTime * 2 *
    // start, so any volume fades in about half a second: from 0.8 at 0.02 s a frame, a step is
    // 0.032 and 25 steps reach 0.
    const float start = musicPlayer ? musicPlayer->Volume() : 0.0f;
    while (musicPlayer && musicPlayer->Volume() > 0) {
        musicPlayer->SetVolume(musicPlayer->Volume() - Time::DeltaTime() * 2 * start);
        co_await NextFrame();
    }
    if (musicPlayer) {
        musicPlayer->SetClip(clip);
        musicPlayer->Play();
        // Music switched off during the fade: the new piece waits paused, as it would have
        // had it been asked for with music off.
        if (!MusicOn()) musicPlayer->Pause();
    }
    while (musicPlayer && musicPlayer->Volume() < target) {
        musicPlayer->SetVolume(musicPlayer->Volume() + Time::DeltaTime() * 2 * target);
        co_await NextFrame();
    }
    // The last step can overshoot: with a target of 0.5 and frames of 0.03 s, the 17th step gives
    // 0.51.
    if (musicPlayer) musicPlayer->SetVolume(target);
    isChanging = false;
}

bool SoundManager::IsMusicPlaying() const { return musicPlayer && musicPlayer->IsPlaying(); }

void SoundManager::StopMusic()
{
    // Paused music is left alone and so keeps its volume for when it resumes.
    if (IsMusicPlaying()) musicPlayer->SetVolume(DUCKED);
}

void SoundManager::PauseMusic()
{
    if (IsMusicPlaying()) musicPlayer->Pause();
}

void SoundManager::ContinueMusic()
{
    if (!musicPlayer) return;
    // Lifts the duck set by StopMusic, to a fixed level and not to the volume the music had
    // before.
    if (musicPlayer->IsPlaying()) musicPlayer->SetVolume(RESUMED);
    else musicPlayer->Resume();
}

float SoundManager::ChangeVolumn(float vol)
{
    if (!musicPlayer) return 0;
    const float before = musicPlayer->Volume();
    musicPlayer->SetVolume(vol);
    return before;
}

void SoundManager::StopSFX()
{
    if (sfxPlayer && sfxPlayer->IsPlaying()) sfxPlayer->Stop();
    StopLava();
}

void SoundManager::StopLevelSounds()
{
    // Effects waiting in PlayLater have not reached the player yet, so stopping the player cannot
    // catch them; the new epoch does.
    ++soundEpoch_;
    if (sfxPlayer) sfxPlayer->StopOneShotsBefore(Time::FrameCount());
    StopLava();
}

void SoundManager::PlayLavaSource()
{
    if (lavaSource && EffectsOn()) lavaSource->Play();
}

void SoundManager::StopLava()
{
    if (lavaSource && lavaSource->IsPlaying()) lavaSource->Stop();
}

// A time of 0 plays the picked clip at once and at `vol` itself, without the boost a delayed
// effect gets.
void SoundManager::PlayWinClip(float vol) { PlaySFX(soundLibrary.GetWinClip(), vol, 0); }
void SoundManager::PlayLoseClip(float vol) { PlaySFX(soundLibrary.GetLoseClip(), vol, 0); }
void SoundManager::PlayCoinDestroyClip(float vol) { PlaySFX(soundLibrary.GetCoinDestroyClip(), vol, 0); }

QM_COMPONENT(SoundManager)
