/*
 * Opens the SDL2_mixer output on first use and plays chunks on its channels, with a limiter run
 * over the finished mix. Calls that need the device go through Open(), which tries once and
 * remembers the outcome until Close(). Play() stamps the channel it gets with a fresh token, and
 * the calls that take a voice check that token through Owns() before touching the channel. One
 * DeviceState holds everything; the audio thread enters it through the post-mix hook, which uses
 * the limiter and its atomic switch.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace qm {
namespace {

constexpr int CHANNELS = 48;

/// The look-ahead limiter after the mix. Runs on the audio thread, on the float mix.
class Limiter {
public:
    // Sizes the look-ahead in frames: 44100 Hz gives 44100 * 3 / 2000 = 66 frames, so a stereo
    // delay line holds 132 floats. The attack covers 1 - e^-4, about 98%, of a constant gain drop
    // within those 66 frames; the release has a time constant of 0.1 s.
    void Reset(int rate, int channels)
    {
        channels_ = std::max(1, channels);
        ahead_ = static_cast<std::size_t>(std::max(8, rate * 3 / 2000)); // 1.5 ms
        delay_.assign(ahead_ * static_cast<std::size_t>(channels_), 0.0f);
        need_.assign(ahead_, 1.0f);
        at_ = 0;
        gain_ = 1.0f;
        rawPeak = 0;
        attack_ = 1.0f - std::exp(-4.0f / static_cast<float>(ahead_));
        release_ = 1.0f - std::exp(-1.0f / (0.1f * static_cast<float>(rate)));
    }

    /// The highest input sample so far.
    std::atomic<float> rawPeak{0};

    /// Limits `samples` in place; with `apply` false it only measures.
    void Run(float* samples, int count, bool apply)
    {
        const std::size_t ch = static_cast<std::size_t>(channels_);
        float loudest = rawPeak.load();
        for (std::size_t i = 0; i + ch <= static_cast<std::size_t>(count); i += ch) {
            float peak = 0;
            for (std::size_t c = 0; c < ch; ++c) peak = std::max(peak, std::fabs(samples[i + c]));
            loudest = std::max(loudest, peak);
            if (!apply) continue;
            // The gain this frame will need when it leaves the delay line, 1 when it is already
            // under the ceiling.
            need_[at_] = peak > AudioDevice::CEILING ? AudioDevice::CEILING / peak : 1.0f;
            // The lowest gain any frame within the look-ahead will need.
            float target = 1.0f;
            for (float n : need_) target = std::min(target, n);
            // Falls at the fast attack rate and recovers at the slow release rate, so the gain is
            // mostly down before the loud frame comes out.
            gain_ += (target - gain_) * (target < gain_ ? attack_ : release_);
            for (std::size_t c = 0; c < ch; ++c) {
                float& d = delay_[at_ * ch + c];
                // The smoothed gain only approaches its target, so the clamp cuts whatever still
                // exceeds the ceiling.
                const float out = std::clamp(d * gain_, -AudioDevice::CEILING, AudioDevice::CEILING);
                // The slot gives up its old sample before taking the new one, which delays the
                // output by exactly ahead_ frames.
                d = samples[i + c];
                samples[i + c] = out;
            }
            at_ = (at_ + 1) % ahead_;
        }
        rawPeak = loudest;
    }

private:
    int channels_ = 2;
    std::size_t ahead_ = 64, at_ = 0;
    std::vector<float> delay_, need_;
    float gain_ = 1, attack_ = 0.1f, release_ = 0.001f;
};

struct DeviceState {
    bool enabled = false;
    std::atomic<bool> limiter{true}; // read by the audio thread
    Limiter limit;
    bool tried = false;
    bool open = false;
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    // Starts at 1 because 0 in owner marks a free channel. Close() does not reset it, so a voice
    // from before a reopen cannot match a new owner.
    std::uint64_t nextToken = 1;
    std::vector<std::uint64_t> owner;       // token per channel
    std::vector<Mix_Chunk*> partial;        // a chunk made for an offset start, freed with the channel
};

// Built on first call, which is before Open() registers its exit handler; exit handlers run in
// reverse order, so Close() still finds the state alive.
DeviceState& State()
{
    static DeviceState s;
    return s;
}

// Maps 0..1 to the mixer's 0..128, clamping first: 0.5 becomes 64, and 1.5 becomes 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool Owns(const AudioDevice::Voice& v)
{
    const DeviceState& s = State();
    return s.open && v.channel >= 0 && v.channel < static_cast<int>(s.owner.size()) && s.owner[static_cast<std::size_t>(v.channel)] == v.token;
}

// Call this only once the channel no longer plays the chunk, since the mixer reads the header
// while it plays. The channel must be a valid index.
void FreePartial(int channel)
{
    DeviceState& s = State();
    Mix_Chunk*& p = s.partial[static_cast<std::size_t>(channel)];
    if (p) {
        mixer::FreeChunk(p); // made by Mix_QuickLoad_RAW: frees only the header, not the shared samples
        p = nullptr;
    }
}

bool Open()
{
    DeviceState& s = State();
    if (s.tried || !s.enabled) return s.open;
    // Set before the attempt, so a failure is not retried or logged again on every sound. While
    // disabled it stays unset, and a later Enable(true) can still open the device.
    s.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("audio: no audio subsystem (", SDL_GetError(), "); sound is off");
        return false;
    }
    // Float samples: a mix of many loud sounds is summed without clipping, for the limiter to bring down.
    if (mixer::OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        Log::Info("audio: no audio device (", SDL_GetError(), "); sound is off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int freq = 0, ch = 0;
    Uint16 fmt = 0;
    // Rate, format and channel count are taken from what was really opened, as byte offsets in
    // Play() depend on them. The limiter reads floats, so it is hooked in only for that format.
    mixer::QuerySpec(&freq, &fmt, &ch);
    s.rate = freq;
    s.channels = ch;
    s.format = fmt;
    if (fmt == AUDIO_F32SYS) {
        s.limit.Reset(freq, ch);
        mixer::SetPostMix(
            [](void*, Uint8* stream, int len) {
                State().limit.Run(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)), State().limiter);
            },
            nullptr);
    }
    // The mixer's thread calls into this state: it must stop before the state goes at exit.
    static const bool closesAtExit = (std::atexit([] { AudioDevice::Close(); }), true);
    (void)closesAtExit;
    mixer::AllocateChannels(CHANNELS);
    s.owner.assign(CHANNELS, 0);
    s.partial.assign(CHANNELS, nullptr);
    s.open = true;
    Log::Info("audio: device open at ", freq, " Hz, ", ch, " channels, driver ", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    return true;
}

} // namespace

void AudioDevice::Enable(bool on) { State().enabled = on; }

void AudioDevice::SetLimiter(bool on) { State().limiter = on; }
float AudioDevice::MixPeak() { return State().limit.rawPeak.load(); }

// Bytes in one sample frame, for instance 2 channels * 32 bits / 8 = 8. Like Rate() and
// Channels(), it may open the device.
int AudioDevice::FrameBytes() { return Open() ? State().channels * static_cast<int>(SDL_AUDIO_BITSIZE(State().format) / 8) : 0; }

void AudioDevice::Close()
{
    DeviceState& s = State();
    if (s.open) {
        // Channels are halted first, because the partial chunks freed next may still be playing.
        mixer::HaltChannel(-1);
        for (std::size_t c = 0; c < s.partial.size(); ++c) FreePartial(static_cast<int>(c));
        mixer::CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.tried = false;
    s.open = false;
    s.rate = s.channels = 0;
    s.format = 0;
    s.owner.clear();
    s.partial.clear();
}
bool AudioDevice::Available() { return State().enabled && Open(); }
void AudioDevice::KeepClosed() { State().enabled = false; }
int AudioDevice::Rate() { return Open() ? State().rate : 0; }
int AudioDevice::Channels() { return Open() ? State().channels : 0; }

AudioDevice::Voice AudioDevice::Play(Mix_Chunk* chunk, bool loop, float volume, float offsetSeconds)
{
    if (!chunk || !Open()) return {};
    DeviceState& s = State();
    Mix_Chunk* play = chunk;
    Mix_Chunk* partial = nullptr;
    if (offsetSeconds > 0) {
        const int frame = s.channels * static_cast<int>(SDL_AUDIO_BITSIZE(s.format) / 8);
        // Cuts to whole frames before scaling to bytes, so the channels stay aligned: 0.5 s at
        // 44100 Hz with 8-byte frames skips 22050 * 8 = 176400 bytes. An offset at or past the end
        // gives an empty voice.
        const Uint32 skip = static_cast<Uint32>(offsetSeconds * static_cast<float>(s.rate)) * static_cast<Uint32>(frame);
        if (skip >= chunk->alen) return {};
        // Points into the caller's samples without copying them, so `chunk` must outlive the
        // playback.
        partial = mixer::QuickLoadRaw(chunk->abuf + skip, chunk->alen - skip);
        if (!partial) return {};
        play = partial;
        loop = false; // the owner restarts the whole clip when the rest has played
    }
    const int channel = mixer::PlayChannel(-1, play, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(s.owner.size())) {
        if (partial) mixer::FreeChunk(partial);
        return {};
    }
    // The mixer handed out a free channel, so a partial chunk left from a sound that ended by
    // itself can go now.
    FreePartial(channel);
    s.partial[static_cast<std::size_t>(channel)] = partial;
    mixer::Volume(channel, MixVolume(volume));
    Voice v{channel, s.nextToken++};
    s.owner[static_cast<std::size_t>(channel)] = v.token;
    return v;
}

void AudioDevice::Stop(Voice& v)
{
    if (Owns(v)) {
        mixer::HaltChannel(v.channel);
        FreePartial(v.channel);
        State().owner[static_cast<std::size_t>(v.channel)] = 0;
    }
    // Cleared even when the channel has passed to another voice, so the caller never keeps a stale
    // handle.
    v = {};
}

void AudioDevice::Pause(const Voice& v)
{
    if (Owns(v)) mixer::Pause(v.channel);
}

void AudioDevice::Resume(const Voice& v)
{
    if (Owns(v)) mixer::Resume(v.channel);
}

void AudioDevice::SetVolume(const Voice& v, float volume)
{
    if (Owns(v)) mixer::Volume(v.channel, MixVolume(volume));
}

// The token stays after a sound ends by itself, until the channel is reused, so the mixer must be
// asked too. It counts a paused channel as playing.
bool AudioDevice::IsPlaying(const Voice& v) { return Owns(v) && mixer::Playing(v.channel) != 0; }

int AudioDevice::PlayingCount()
{
    if (!State().open) return 0;
    return mixer::Playing(-1);
}

} // namespace qm
