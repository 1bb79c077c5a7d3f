#pragma once
// Building blocks of the sound synthesiser: mono float buffers at one rate,
// oscillators, modal (struck) voices, plucked strings, noise, filters, a
// small room reverb, and the finishing pass every clip goes through.
// Deterministic: every random choice comes from a seeded generator.
#include <cstdint>
#include <functional>
#include <vector>

namespace synth {

/// The rate the game's sound device runs at: clips made at it are played as they are, never
/// resampled (a device at another rate gets them converted once, when they load).
constexpr int RATE = 44100;
constexpr float PI = 3.14159265358979f;

using Buffer = std::vector<float>;
/// A value that changes over a voice's life, given seconds since its start.
using Curve = std::function<float(float)>;

int Samples(float seconds);
float Seconds(const Buffer& b);
float MidiHz(float note);

/// Small seeded generator (xorshift): the same seed makes the same sound on every build.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : s_(seed ? seed : 1u) {}
    float Uniform(); ///< [0, 1)
    float Signed() { return Uniform() * 2.0f - 1.0f; }
    float Range(float a, float b) { return a + (b - a) * Uniform(); }

private:
    std::uint32_t s_;
};

// ---- envelopes ----
/// Raised-cosine attack, then exponential decay with time constant `tau`.
Curve Strike(float attack, float tau);
/// Raised-cosine attack to 1, hold, raised-cosine release; zero outside.
Curve Swell(float attack, float hold, float release);
/// Linear interpolation between (time, value) points; held flat outside.
Curve Points(std::vector<std::pair<float, float>> points);
/// `from` to `to` exponentially over `dur` seconds (frequency sweeps).
Curve Glide(float from, float to, float dur);

// ---- sources ----
enum class Wave { Sine, Triangle, SoftSaw, SoftSquare };
/// An oscillator of `dur` seconds with frequency and amplitude curves. The saw and square are
/// summed from a few harmonics, so they never alias and stay mellow.
Buffer Tone(float dur, const Curve& hz, const Curve& amp, Wave wave = Wave::Sine);
/// A struck resonant body: partials (frequency ratio, level, decay time constant) of `hz`.
struct Partial {
    float ratio, level, tau;
};
Buffer Modal(float dur, float hz, const std::vector<Partial>& partials, float attack = 0.002f);
/// Karplus-Strong plucked string; `brightness` 0..1 sets how fast highs die away.
Buffer Pluck(float dur, float hz, float brightness, Rng& rng);
Buffer Noise(float dur, Rng& rng);

// ---- processing ----
void Scale(Buffer& b, const Curve& amp);
void Gain(Buffer& b, float g);
void LowPass(Buffer& b, const Curve& cutoffHz);
void HighPass(Buffer& b, float cutoffHz);
/// State-variable band pass with a moving centre and a fixed Q.
void BandPass(Buffer& b, const Curve& centreHz, float q);
/// Soft saturation (tanh) for warmth, with make-up gain so the level stays about the same.
void Warm(Buffer& b, float drive);
/// A small Schroeder room: `wet` mixed in, `size` 0..1 scales the delays; the tail is added to the end.
void Room(Buffer& b, float wet, float size, float tailSeconds);

/// Adds `src` into `dst` from `at` seconds, growing `dst` when needed.
void MixAt(Buffer& dst, const Buffer& src, float at, float gain = 1.0f);
/// For a loop: whatever lies past `loopSeconds` is folded back onto the start, then cut.
void FoldLoop(Buffer& b, float loopSeconds);

/// Every clip ends here: DC removed, raised-cosine fade in and out, and scaled so that its peak
/// is `peak` of full scale (below 1, so nothing clips). The level is set afterwards by Master.
void Finish(Buffer& b, float peak, float fadeIn = 0.005f, float fadeOut = 0.02f);
/// A loop's finish: its mean taken off (which keeps it periodic) and no fade at either end, so that
/// it runs on through the join as if it had none.
void FinishLoop(Buffer& b, float peak);
/// Brings every peak down to `ceiling` with a gain that dips just before a peak and comes back over
/// about 60 ms: a look-ahead limiter, so no waveform is clipped.
void Limit(Buffer& b, float ceiling);
/// Masters a clip by loudness: scaled until it reads `lufs` (the loudest 400 ms, or the whole of a
/// loop), limited where that would bring it closer than `ceiling` to full scale. Returns the
/// loudness it reaches (a sound that cannot get louder without losing its shape stays below).
float Master(Buffer& b, float lufs, bool loop, float ceiling);

} // namespace synth
