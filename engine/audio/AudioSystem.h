#pragma once
// AudioSystem: the scene's sound service. Keeps the clocks of the enabled
// AudioSources running at the end of every frame, on unscaled time (sound goes
// on while the game is paused by the time scale).
#include <vector>

#include "engine/scene/SceneSystem.h"

namespace qm {

class AudioSource;

class AudioSystem : public SceneSystem {
public:
    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    void Draw() override;
    /// Sources enabled in this scene.
    const std::vector<AudioSource*>& Sources() const { return sources_; }

private:
    std::vector<AudioSource*> sources_;
};

} // namespace qm
