#pragma once
// SoundManager: every sound of the game goes through it. For now it keeps what
// was asked of it (the effect and music players come with the audio work).
#include <string>
#include <vector>

#include "engine/scene/Component.h"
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
};
