#pragma once
// AudioSource: a component that plays sound. It has one main clip (played
// once or looped, paused, resumed, stopped, sought) and any number of
// overlapping one-shots. Its state (playing, paused, position) follows the
// scene's unscaled clock, so it reads the same with or without a sound
// device; a device, when open, plays what the state says.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace qm {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    /// Plays the main clip from its start (once, or looped when Loop()), replacing what the main
    /// clip was doing. With no clip: nothing.
    void Play();
    /// Plays `c` once on top of whatever sounds, at Volume() × `volumeScale`. It ends by itself;
    /// Stop() cuts it. An empty clip is silence.
    void PlayOneShot(const SoundClip& c, float volumeScale = 1.0f);
    /// Holds everything this source plays where it is; Resume() goes on from there.
    void Pause();
    void Resume();
    /// Stops the main clip and every one-shot; the position goes back to 0.
    void Stop();
    /// Cuts the one-shots started before frame `frame` of the scene clock; the main clip and
    /// one-shots started since go on.
    void StopOneShotsBefore(std::uint64_t frame);

    /// Something of this source is sounding (main clip or a one-shot) and not paused.
    bool IsPlaying() const;
    /// The main clip is held by Pause().
    bool IsPaused() const;

    /// A one-shot still sounding (or held), as a caller may observe it.
    struct OneShot {
        SoundClip clip;
        float volumeScale = 1; ///< the scale it was started with; it sounds at Volume() × this
        bool paused = false;
    };
    /// The one-shots not yet ended, oldest first.
    std::vector<OneShot> OneShots() const;
    /// Called with every one-shot this source starts (clip, volume scale), so that tools and tests
    /// can keep a record of what was heard. Empty: nobody listens.
    void SetOneShotListener(std::function<void(const SoundClip&, float)> f) { oneShotListener_ = std::move(f); }

    const SoundClip& Clip() const { return clip; }
    /// The name of the main clip, "" when none.
    const std::string& ClipName() const { return clip.Name(); }
    /// Changing the clip stops the main clip (one-shots go on).
    void SetClip(const SoundClip& c);
    float Volume() const { return volume; }
    /// 0..1 (clamped); applies at once to the main clip and running one-shots.
    void SetVolume(float v);
    bool Loop() const { return loop; }
    void SetLoop(bool on);
    /// Position of the main clip in seconds (0 when it does not play).
    float Time() const;
    /// Moves the main clip to `seconds` (clamped into the clip); it keeps playing or paused.
    /// When the main clip does not play, the next Play() starts there.
    void SetTime(float seconds);

    /// Advances the source's clock; called once a frame by the scene's AudioSystem.
    void Advance(float dt);

    static void Describe(FieldTable<AudioSource>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        SoundClip clip;
        float scale = 1;
        bool loop = false;
        bool paused = false;
        double position = 0;
        std::uint64_t startFrame = 0;
        AudioDevice::Voice device;
        bool waitingForSamples = false; ///< started before the loader had converted the clip
    };
    void StartVoice(Voice& v, float offset);
    float DeviceVolume(const Voice& v) const;
    /// False when the voice has ended.
    bool Step(Voice& v, float dt);

    SoundClip clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    std::function<void(const SoundClip&, float)> oneShotListener_;
    float startOffset_ = 0;
    std::optional<Voice> main_;
    std::vector<Voice> shots_;
};

} // namespace qm
