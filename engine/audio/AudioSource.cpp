/*
 * Keeps the playing state of one main clip and its one-shots by the scene clock, and makes device
 * channels follow it. StartVoice() begins or restarts a voice, and Advance() moves each one on
 * through Step(), dropping those that ended. A voice may have no device channel, because there is
 * no device or its clip is still loading, and its position advances all the same. Dropping a voice
 * does not silence its channel, so AudioDevice::Stop() has to be called first wherever one is
 * discarded.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"

namespace qm {

void AudioSource::Describe(FieldTable<AudioSource>& f)
{
    f.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("Resume", &AudioSource::Resume);
}
QM_COMPONENT(AudioSource)

AudioSource::~AudioSource()
{
    // Whatever path removed this source, nothing of it may go on sounding.
    if (main_) AudioDevice::Stop(main_->device);
    for (Voice& v : shots_) AudioDevice::Stop(v.device);
}

void AudioSource::OnEnable()
{
    // The field may hold a value that never went through SetVolume().
    volume = std::clamp(volume, 0.0f, 1.0f);
    scene().System<AudioSystem>().Add(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable()
{
    // Disabling discards the voices and their positions; enabling again starts sound only through
    // playOnAwake.
    Stop();
    if (AudioSystem* s = scene().FindSystem<AudioSystem>()) s->Remove(this);
}

float AudioSource::DeviceVolume(const Voice& v) const { return volume * v.scale; }

void AudioSource::StartVoice(Voice& v, float offset)
{
    v.position = offset;
    // Step() skips the frame a voice started in, so that frame's time is not added to a sound that
    // has just begun.
    v.startFrame = scene().clock().frameCount;
    if (!v.paused) v.device = AudioDevice::Play(v.clip.Chunk(), v.loop, DeviceVolume(v), offset);
    // A clip asked for before the loader finished it joins in where it would be by then.
    v.waitingForSamples = !v.paused && !v.device && v.clip.Pending();
}

void AudioSource::Play()
{
    if (main_) AudioDevice::Stop(main_->device);
    main_.reset();
    if (!clip) return;
    Voice v;
    v.clip = clip;
    v.loop = loop;
    // Takes the offset left by SetTime() and zeroes it, so it applies to one Play() only.
    StartVoice(v, std::exchange(startOffset_, 0.0f));
    main_ = std::move(v);
}

void AudioSource::PlayOneShot(const SoundClip& c, float volumeScale)
{
    if (!c || !isActiveAndEnabled()) return;
    Voice v;
    v.clip = c;
    v.scale = std::max(0.0f, volumeScale);
    StartVoice(v, 0);
    shots_.push_back(std::move(v));
    // Runs after the voice is stored, and gets the scale with negatives raised to 0. Requests
    // refused above are not reported.
    if (oneShotListener_) oneShotListener_(c, shots_.back().scale);
}

void AudioSource::Pause()
{
    auto hold = [](Voice& v) {
        v.paused = true;
        AudioDevice::Pause(v.device);
    };
    if (main_) hold(*main_);
    for (Voice& v : shots_) hold(v);
}

void AudioSource::Resume()
{
    auto go = [this](Voice& v) {
        if (!v.paused) return;
        v.paused = false;
        // A paused channel still counts as playing, so this is true when the device kept its
        // place. Otherwise the voice restarts from its stored position.
        if (AudioDevice::IsPlaying(v.device)) AudioDevice::Resume(v.device);
        else StartVoice(v, static_cast<float>(v.position)); // paused before the device had it, or it was sought
    };
    if (main_) go(*main_);
    for (Voice& v : shots_) go(v);
}

void AudioSource::Stop()
{
    if (main_) AudioDevice::Stop(main_->device);
    main_.reset();
    for (Voice& v : shots_) AudioDevice::Stop(v.device);
    shots_.clear();
}

void AudioSource::StopOneShotsBefore(std::uint64_t frame)
{
    std::erase_if(shots_, [&](Voice& v) {
        // With `frame` 10, a one-shot from frame 9 is cut and one from frame 10 goes on.
        if (v.startFrame >= frame) return false;
        AudioDevice::Stop(v.device);
        return true;
    });
}

bool AudioSource::IsPlaying() const
{
    if (main_ && !main_->paused) return true;
    return std::any_of(shots_.begin(), shots_.end(), [](const Voice& v) { return !v.paused; });
}

bool AudioSource::IsPaused() const { return main_ && main_->paused; }

std::vector<AudioSource::OneShot> AudioSource::OneShots() const
{
    std::vector<OneShot> out;
    out.reserve(shots_.size());
    for (const Voice& v : shots_) out.push_back({v.clip, v.scale, v.paused});
    return out;
}

void AudioSource::SetClip(const SoundClip& c)
{
    if (c == clip) return;
    if (main_) AudioDevice::Stop(main_->device);
    main_.reset();
    clip = c;
    // An offset set for the former clip must not carry over to the new one.
    startOffset_ = 0;
}

void AudioSource::SetVolume(float v)
{
    volume = std::clamp(v, 0.0f, 1.0f);
    if (main_) AudioDevice::SetVolume(main_->device, DeviceVolume(*main_));
    for (Voice& s : shots_) AudioDevice::SetVolume(s.device, DeviceVolume(s));
}

void AudioSource::SetLoop(bool on)
{
    loop = on;
    if (main_ && main_->loop != on) {
        // The device cannot change a playing channel's loop count: restart it where it is.
        main_->loop = on;
        AudioDevice::Stop(main_->device);
        // A paused voice stays without a channel here, and Resume() starts it with the new loop
        // setting.
        if (!main_->paused) StartVoice(*main_, static_cast<float>(main_->position));
    }
}

float AudioSource::Time() const { return main_ ? static_cast<float>(main_->position) : 0.0f; }

void AudioSource::SetTime(float seconds)
{
    if (!clip) return;
    // Stays 1 ms short of the end so that seeking does not itself finish the clip: 5 s into a 2 s
    // clip becomes 1.999. Clips shorter than that give 0.
    const float t = std::clamp(seconds, 0.0f, std::max(0.0f, clip.Length() - 0.001f));
    if (!main_) {
        startOffset_ = t; // where the next Play() begins
        return;
    }
    AudioDevice::Stop(main_->device);
    main_->position = t;
    if (!main_->paused) StartVoice(*main_, t);
}

// Position decides when a voice ends, not the device, so timing is the same in silence.
bool AudioSource::Step(Voice& v, float dt)
{
    if (v.paused || v.startFrame == scene().clock().frameCount) return true;
    v.position += dt;
    const double len = v.clip.Length();
    if (v.waitingForSamples && !v.clip.Pending()) {
        v.waitingForSamples = false;
        // The position kept running during the wait, so a clip ready after 0.2 s starts 0.2 s in;
        // one already past its end is not started here.
        if (v.position < len) v.device = AudioDevice::Play(v.clip.Chunk(), v.loop, DeviceVolume(v), static_cast<float>(v.position));
    }
    if (v.position < len) return true;
    if (!v.loop) {
        AudioDevice::Stop(v.device);
        return false;
    }
    // Carries the overshoot into the next round: 2.05 s in a 2 s loop becomes 0.05. A zero length
    // gives 0, since fmod by zero would yield NaN.
    v.position = len > 0 ? std::fmod(v.position, len) : 0.0;
    // A loop that was started part-way plays its first round once; from here it loops whole.
    if (v.device && !AudioDevice::IsPlaying(v.device)) {
        AudioDevice::Stop(v.device);
        v.device = AudioDevice::Play(v.clip.Chunk(), true, DeviceVolume(v), static_cast<float>(v.position));
    }
    return true;
}

void AudioSource::Advance(float dt)
{
    if (main_ && !Step(*main_, dt)) main_.reset();
    // Step() has side effects, and remove_if calls it exactly once per voice. The survivors keep
    // their order, which OneShots() relies on to list the oldest first.
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [&](Voice& v) { return !Step(v, dt); }), shots_.end());
}

} // namespace qm
