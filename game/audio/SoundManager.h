#pragma once
// SoundManager: every sound of the game goes through it. Effects are one-shots
// on the effect player (child 0 of its object), music one piece at a time on
// the music player (child 1) with a fade when the piece changes, and the
// looping lava sound on child 2. The player's "SoundOn" and "MusicOn"
// settings decide whether effects and music are heard.
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundLibrary.h"

class SoundManager : public qm::Component {
public:
    static SoundManager* Instance;

    SoundLibrary soundLibrary;

    /// The clip of `name` once; with a `time` other than 0, after that many seconds of game time and
    /// a little louder (`vol` + 0.15). Dropped (not queued) while effects are off; silent for an
    /// effect with no clip.
    void PlaySFX(SFX name, float vol, float time);
    void PlaySFX(const qm::SoundClip& clip, float vol, float time);
    /// Starts `name` as the music. A piece already playing fades into it (see ChangeMusic).
    void PlayMusic(SFX name, float vol);
    /// Starts `clip` when no music plays; with music off it is loaded paused, ready for ContinueMusic.
    void PlayMusic(const qm::SoundClip& clip, float vol);
    /// Switches the music to `name` at `vol` when music is on: faded out and in (about half a second
    /// each) unless `noFade`, which swaps at once (from the same position when `useTime`). Asking for
    /// the piece already on only sets its volume. Fades run one after the other.
    void ChangeMusic(SFX name, float vol, bool noFade, bool useTime);
    bool IsMusicPlaying() const;
    /// Ducks the music to 0.1; it goes on playing.
    void StopMusic();
    void PauseMusic();
    /// Playing music comes back to 0.5; paused music goes on.
    void ContinueMusic();
    /// Sets the music volume; returns the one it had.
    float ChangeVolumn(float vol);
    /// Cuts every effect sounding now, and the lava loop.
    void StopSFX();
    /// Silences what a level left sounding: effects started before this frame (a button's click of
    /// this frame goes on), effects still waiting for their delay, and the lava loop. Music stays.
    void StopLevelSounds();
    void PlayLavaSource();
    void StopLava();

    /// A clip of the level-won, level-lost and coin-destroyed families.
    void PlayWinClip(float vol);
    void PlayLoseClip(float vol);
    void PlayCoinDestroyClip(float vol);

    /// The three players (null when the manager's object lacks the child).
    qm::AudioSource* SfxPlayer() const { return sfxPlayer.Get(); }
    qm::AudioSource* MusicPlayer() const { return musicPlayer.Get(); }
    qm::AudioSource* LavaSource() const { return lavaSource.Get(); }
    /// A music fade is running.
    bool IsChanging() const { return isChanging; }

    static void Describe(qm::FieldTable<SoundManager>& f);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static bool EffectsOn();
    static bool MusicOn();
    qm::Routine PlayLater(qm::SoundClip clip, float vol, float time);
    qm::Routine Fade(qm::SoundClip clip, float vol);

    qm::Ref<qm::AudioSource> sfxPlayer, musicPlayer, lavaSource;
    bool isChanging = false;
    int soundEpoch_ = 0; ///< bumped by StopLevelSounds: delayed effects asked for before it stay silent
};
