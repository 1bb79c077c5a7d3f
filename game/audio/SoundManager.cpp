#include "game/audio/SoundManager.h"
#include "engine/scene/ComponentType.h"

#include "engine/scene/SceneObject.h"

SoundManager* SoundManager::Instance = nullptr;

void SoundManager::Awake()
{
    if (!Instance) Instance = this;
}

void SoundManager::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void SoundManager::PlaySFX(SFX name, float vol, float) { played.push_back({std::to_string(static_cast<int>(name)), vol}); }

void SoundManager::PlayMusic(SFX name, float vol)
{
    music = name;
    musicVolume = vol;
    musicPlaying = true;
}

void SoundManager::StopMusic()
{
    if (musicPlaying) musicVolume = 0.1f; // ducked, not stopped
}

void SoundManager::PlayWinClip(float vol) { played.push_back({"win", vol}); }
void SoundManager::PlayLoseClip(float vol) { played.push_back({"lose", vol}); }
void SoundManager::PlayCoinDestroyClip(float vol) { played.push_back({"coinDestroy", vol}); }

QM_COMPONENT(SoundManager)
