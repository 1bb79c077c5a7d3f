#pragma once
// AudioDevice: the process's one sound output, on SDL2_mixer. Sound is opt-in:
// only a process that calls Enable() (the game in a window) ever opens a
// device; headless runs (sim, verify, shot, tests) never touch the audio
// system, and every call is a silent no-op for them. An enabled process opens
// the device on first use; when none can be opened (no sound card) it stays
// closed, says so once in the log, and is silent too. Channels are handed out
// with a token so that a voice can never touch a channel that has since been
// reused by another voice.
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

    /// This process plays sound: the device may open from now on. Without it Available() stays false.
    /// Enable(false) makes later calls silent again (benchmarks compare both); an open device stays
    /// open and what plays on it plays out.
    static void Enable(bool on = true);
    /// Opens the device on first call once enabled. False when sound is not enabled or there is no
    /// usable device.
    static bool Available();
    /// Never opens a device in this process (headless plays that fork: no sound thread, no mixing);
    /// the same as Enable(false), which is where every process starts.
    static void KeepClosed();
    /// Sample rate and channel count of the opened device (0 when closed).
    static int Rate();
    static int Channels();
    /// Bytes of one sample frame (all channels) in the device's format (0 when closed).
    static int FrameBytes();
    /// Closes the device (tools and tests: a render is written out when its device closes). Every
    /// voice ends; the next use opens a device again.
    static void Close();

    /// The mix is summed in floating point and goes through a limiter before it leaves, so that
    /// however many sounds start together no sample reaches full scale: peaks are held to CEILING
    /// by a gain that dips 1.5 ms ahead of them and recovers over about a tenth of a second.
    static constexpr float CEILING = 0.891f; // -1 dB of full scale
    /// The limiter is on unless a test switches it off to hear the raw sum.
    static void SetLimiter(bool on);
    /// The highest sample of the summed mix before the limiter since the device opened (diagnostics).
    static float MixPeak();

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
