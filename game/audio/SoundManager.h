#pragma once
// SoundManager: every sound of the game goes through it. For now it keeps what
// was asked of it (the effect and music players come with the audio work).
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/scene/ComponentType.h"
#include "game/audio/SFX.h"

class SoundManager : public qm::Component {
public:
    static SoundManager* Instance;

    struct Played {
        std::string what; // an SFX number, "win", "lose", "coinDestroy"
        float volume;
    };
    std::vector<Played> played;
    bool musicPlaying = false;
    SFX music = SFX::menutheme;
    float musicVolume = 0;

    void Awake() override;
    void OnDestroy() override;

    void PlaySFX(SFX name, float vol, float time);
    void PlayMusic(SFX name, float vol);
    void StopMusic();
    void PlayWinClip(float vol);
    void PlayLoseClip(float vol);
    void PlayCoinDestroyClip(float vol);

    // The liquids' sounds: a clip (nothing when missing), the looping lava sound, and the
    // water and lava hit families.
    void PlaySFX(const qm::SoundClip& clip, float vol, float time);
    void PlayLavaSource();
    void StopLava();
    bool lavaSourcePlaying = false;
    std::vector<qm::SoundClip> waterClips, lavaClips;
    qm::SoundClip GetWaterClips() const;
    qm::SoundClip GetLavaClip() const;

    static void Describe(qm::FieldTable<SoundManager>& f);
};
