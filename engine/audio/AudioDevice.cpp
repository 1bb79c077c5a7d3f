/*
 * Keeps one mixer device for the process and hands out its channels as voices. The first call that
 * needs sound opens the device, and the outcome is remembered either way. Play stamps the chosen
 * channel with a fresh token, and the calls that take a voice compare that token before they touch
 * the channel. A start part-way through a clip uses a temporary chunk header, which is kept until
 * its channel is stopped or reused.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace qm {
namespace {

constexpr int CHANNELS = 48;

struct DeviceState {
    bool tried = false;
    bool open = false;
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    // Tokens start at 1 because 0 in the owner table means that nobody holds the channel.
    std::uint64_t nextToken = 1;
    std::vector<std::uint64_t> owner;       // token per channel
    std::vector<Mix_Chunk*> partial;        // a chunk made for an offset start, freed with the channel
};

DeviceState& State()
{
    static DeviceState s;
    return s;
}

// Maps 0..1 onto the mixer's integer range and clamps first: 0.5 gives 64 of 128, and 1.7 gives
// 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A voice that ended by itself still owns its channel until Play hands that channel out again.
bool Owns(const AudioDevice::Voice& v)
{
    const DeviceState& s = State();
    return s.open && v.channel >= 0 && v.channel < static_cast<int>(s.owner.size()) && s.owner[static_cast<std::size_t>(v.channel)] == v.token;
}

void FreePartial(int channel)
{
    DeviceState& s = State();
    Mix_Chunk*& p = s.partial[static_cast<std::size_t>(channel)];
    if (p) {
        Mix_FreeChunk(p); // made by Mix_QuickLoad_RAW: frees only the header, not the shared samples
        p = nullptr;
    }
}

bool Open()
{
    DeviceState& s = State();
    if (s.tried) return s.open;
    // Set before the attempt, so a failed open is neither retried nor logged twice.
    s.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("audio: no audio subsystem (", SDL_GetError(), "); sound is off");
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info("audio: no audio device (", Mix_GetError(), "); sound is off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int freq = 0, ch = 0;
    Uint16 fmt = 0;
    // The device may run at another rate or format than requested; Play needs the real values to
    // turn seconds into bytes.
    Mix_QuerySpec(&freq, &fmt, &ch);
    s.rate = freq;
    s.channels = ch;
    s.format = fmt;
    Mix_AllocateChannels(CHANNELS);
    s.owner.assign(CHANNELS, 0);
    s.partial.assign(CHANNELS, nullptr);
    s.open = true;
    Log::Info("audio: device open at ", freq, " Hz, ", ch, " channels, driver ", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    return true;
}

} // namespace

bool AudioDevice::Available() { return Open(); }
void AudioDevice::KeepClosed()
{
    DeviceState& s = State();
    // Marking the attempt as made without opening anything makes Open return false from now on.
    if (!s.tried) s.tried = true; // a device already open stays open
}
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
        // The offset is cut to whole frames before it is scaled to bytes, so the start never falls
        // inside a sample. At 44100 Hz in 16-bit stereo a frame is 4 bytes, and 0.5 s skips 22050
        // frames, or 88200 bytes.
        const Uint32 skip = static_cast<Uint32>(offsetSeconds * static_cast<float>(s.rate)) * static_cast<Uint32>(frame);
        if (skip >= chunk->alen) return {};
        partial = Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);
        if (!partial) return {};
        play = partial;
        loop = false; // the owner restarts the whole clip when the rest has played
    }
    const int channel = Mix_PlayChannel(-1, play, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(s.owner.size())) {
        if (partial) Mix_FreeChunk(partial);
        return {};
    }
    // The mixer picked an idle channel, so the header left by its previous voice is no longer
    // being read. It must be released before the slot is overwritten on the next line.
    FreePartial(channel);
    s.partial[static_cast<std::size_t>(channel)] = partial;
    Mix_Volume(channel, MixVolume(volume));
    Voice v{channel, s.nextToken++};
    s.owner[static_cast<std::size_t>(channel)] = v.token;
    return v;
}

void AudioDevice::Stop(Voice& v)
{
    if (Owns(v)) {
        Mix_HaltChannel(v.channel);
        // Only after the halt, since the mixer reads the header while the channel plays.
        FreePartial(v.channel);
        State().owner[static_cast<std::size_t>(v.channel)] = 0;
    }
    // The handle is emptied even when it was stale, so stopping twice is harmless.
    v = {};
}

void AudioDevice::Pause(const Voice& v)
{
    if (Owns(v)) Mix_Pause(v.channel);
}

void AudioDevice::Resume(const Voice& v)
{
    if (Owns(v)) Mix_Resume(v.channel);
}

void AudioDevice::SetVolume(const Voice& v, float volume)
{
    if (Owns(v)) Mix_Volume(v.channel, MixVolume(volume));
}

// The mixer counts a paused channel as playing, so a held voice still yields true; AudioSource
// relies on this when it resumes.
bool AudioDevice::IsPlaying(const Voice& v) { return Owns(v) && Mix_Playing(v.channel) != 0; }

int AudioDevice::PlayingCount()
{
    if (!State().open) return 0;
    return Mix_Playing(-1);
}

} // namespace qm
