#include "game/audio/SoundManager.h"
#include "engine/scene/ComponentType.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/SettingPanel.h"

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

void SoundManager::PlaySFX(const qm::SoundClip& clip, float vol, float)
{
    if (clip && SettingPanel::IsSFXEnabled()) played.push_back({clip.Name(), vol});
}

void SoundManager::PlayLavaSource()
{
    if (SettingPanel::IsSFXEnabled()) lavaSourcePlaying = true;
}

void SoundManager::StopLava() { lavaSourcePlaying = false; }

namespace {
qm::SoundClip AnyOf(const std::vector<qm::SoundClip>& clips)
{
    if (clips.empty()) return {};
    return clips[static_cast<size_t>(qm::Random::Range(0, static_cast<int>(clips.size())))];
}
} // namespace

qm::SoundClip SoundManager::GetWaterClips() const { return AnyOf(waterClips); }
qm::SoundClip SoundManager::GetLavaClip() const { return AnyOf(lavaClips); }

void SoundManager::Describe(qm::FieldTable<SoundManager>& f)
{
    f.Field("waterClips", &SoundManager::waterClips).Field("lavaClips", &SoundManager::lavaClips);
}

QM_COMPONENT(SoundManager)
