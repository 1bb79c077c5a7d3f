/*
 * Holds pointers to sources it does not delete, without duplicates, and passes the scene's
 * unscaled frame time to their Advance.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"

namespace qm {

void AudioSystem::Add(AudioSource* s)
{
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) { sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end()); }

void AudioSystem::Draw()
{
    const float dt = scene_->clock().unscaledDeltaTime;
    // Walks by index, so a push_back during Advance cannot invalidate the loop.
    for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->Advance(dt);
}

} // namespace qm
