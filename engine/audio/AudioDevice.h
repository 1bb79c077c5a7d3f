#pragma once
// AudioDevice: the process's one sound output, on SDL2_mixer. Opened on first
// use; when no device can be opened (no sound card, CI) it stays closed, says
// so once in the log, and every call becomes a silent no-op. Channels are
// handed out with a token so that a voice can never touch a channel that has
// since been reused by another voice.
#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace qm {

class AudioDevice {
public:
    /// A playing channel: valid while `token` still owns `channel`.
    struct Voice {
        int channel = -1;
        std::uint64_t token = 0;
        explicit operator bool() const { return channel >= 0; }
    };

    /// Opens the device on first call. False when there is no usable device.
    static bool Available();
    /// Never opens a device in this process (headless plays that fork: no sound thread, no mixing).
    /// Clips keep their lengths; every call becomes a silent no-op. Call before the first sound.
    static void KeepClosed();
    /// Sample rate and channel count of the opened device (0 when closed).
    static int Rate();
    static int Channels();

    /// Plays `chunk` from `offsetSeconds` (once, or looped when `loop`), at `volume` 0..1.
    /// An empty Voice when the device is closed, the chunk is null or no channel is free.
    static Voice Play(Mix_Chunk* chunk, bool loop, float volume, float offsetSeconds = 0);
    static void Stop(Voice& v);
    static void Pause(const Voice& v);
    static void Resume(const Voice& v);
    static void SetVolume(const Voice& v, float volume);
    /// Whether the device still plays this voice.
    static bool IsPlaying(const Voice& v);
    /// Channels currently sounding (diagnostics and tests).
    static int PlayingCount();
};

} // namespace qm
