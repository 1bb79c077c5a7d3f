/*
 * Builds instruments from a few primitives: struck sounds are sums of decaying partials made by
 * Modal, pitched ones are a Tone under an envelope, and airy or percussive ones are filtered
 * noise. Nothing is kept between calls, but the noisy instruments advance the caller's Rng, so the
 * order of calls on one Rng affects the result. Levels are not normalised here; callers balance
 * them with their mixing gains.
 */
#include "Instruments.h"

#include <cmath>

namespace synth {

Buffer Marimba(float hz, float dur)
{
    Buffer b = Modal(dur, hz, {{1.0f, 1.0f, 0.32f}, {3.93f, 0.22f, 0.07f}, {9.2f, 0.05f, 0.025f}}, 0.003f);
    Buffer knock = Modal(dur, hz * 0.5f, {{1.0f, 0.15f, 0.03f}}, 0.002f);
    MixAt(b, knock, 0);
    return b;
}

Buffer Chime(float hz, float dur)
{
    return Modal(dur, hz,
                 {{1.0f, 1.0f, 0.55f}, {2.0f, 0.35f, 0.35f}, {2.76f, 0.25f, 0.22f}, {5.4f, 0.1f, 0.1f}, {8.93f, 0.04f, 0.05f}},
                 0.004f);
}

Buffer CoinRing(float hz, float dur)
{
    // The partials at 1 and 1.006 make the beating: at 2093 Hz they lie about 12.6 Hz apart, so
    // the ring pulses that many times a second.
    return Modal(dur, hz, {{1.0f, 1.0f, 0.16f}, {1.006f, 0.6f, 0.16f}, {2.71f, 0.35f, 0.06f}, {5.1f, 0.12f, 0.03f}}, 0.002f);
}

Buffer Clank(float hz, float dur)
{
    return Modal(dur, hz,
                 {{1.0f, 1.0f, 0.09f}, {1.58f, 0.7f, 0.07f}, {2.42f, 0.5f, 0.05f}, {3.36f, 0.35f, 0.035f}, {4.53f, 0.2f, 0.02f}},
                 0.0015f);
}

Buffer Pad(const std::vector<float>& notes, float dur, float attack, float release)
{
    Buffer out(static_cast<std::size_t>(Samples(dur)), 0.0f);
    // An attack and release longer than `dur` would make the hold negative, so it stops at zero.
    const float hold = std::max(0.0f, dur - attack - release);
    for (float n : notes) {
        // Three voices per note, 0.07 semitone apart, drift against each other and thicken the
        // sound. The gain per voice is fixed, so more notes make a louder pad.
        for (float detune : {-0.07f, 0.0f, 0.07f}) {
            const float hz = MidiHz(n + detune);
            MixAt(out, Tone(dur, [hz](float) { return hz; }, Swell(attack, hold, release), Wave::Triangle), 0, 0.2f);
        }
    }
    LowPass(out, [](float) { return 1400.0f; });
    return out;
}

Buffer Bass(float hz, float dur)
{
    const float release = std::min(0.12f, dur * 0.4f);
    Buffer b = Tone(dur, [hz](float) { return hz; }, Swell(0.006f, dur - 0.006f - release, release));
    Buffer second = Tone(dur, [hz](float) { return 2 * hz; }, Strike(0.004f, 0.12f));
    MixAt(b, second, 0, 0.25f);
    return b;
}

Buffer Kick(float dur, float gain)
{
    Buffer b = Tone(dur, Glide(140.0f, 48.0f, 0.12f), Strike(0.002f, 0.11f));
    Gain(b, gain);
    return b;
}

Buffer Snare(Rng& rng, float dur)
{
    Buffer body = Tone(dur, Glide(240.0f, 180.0f, 0.05f), Strike(0.001f, 0.04f));
    Buffer rattle = Noise(dur, rng);
    BandPass(rattle, [](float) { return 3200.0f; }, 0.8f);
    Scale(rattle, Strike(0.001f, 0.06f));
    MixAt(body, rattle, 0, 0.9f);
    return body;
}

Buffer Shaker(Rng& rng, float dur)
{
    Buffer b = Noise(dur, rng);
    HighPass(b, 5000.0f);
    Scale(b, Strike(0.006f, 0.018f));
    return b;
}

Buffer HandClap(Rng& rng, float centre)
{
    Buffer out;
    float at = 0;
    for (int i = 0; i < 3; ++i) {
        Buffer burst = Noise(0.012f, rng);
        Scale(burst, Strike(0.0008f, 0.003f));
        MixAt(out, burst, at, 0.7f);
        at += rng.Range(0.006f, 0.011f);
    }
    Buffer tail = Noise(0.12f, rng);
    Scale(tail, Strike(0.001f, 0.025f));
    // `at` has moved on three times by now, so the tail starts 18 to 33 ms in, after the bursts.
    // Filtering the finished mix gives all the parts one colour.
    MixAt(out, tail, at);
    BandPass(out, [centre](float) { return centre; }, 1.6f);
    return out;
}

Buffer Thud(Rng& rng, float hz, float dur, float darkness)
{
    Buffer body = Tone(dur, Glide(hz * 2.2f, hz, 0.06f), Strike(0.002f, dur * 0.28f));
    Buffer hit = Noise(dur, rng);
    // Darkness runs from 0 (2900 Hz) to 1 (300 Hz); 0.6 gives 1340. Two passes at that cutoff make
    // a steeper slope than one.
    const float cutoff = 2600.0f * (1.0f - darkness) + 300.0f;
    LowPass(hit, [cutoff](float) { return cutoff; });
    LowPass(hit, [cutoff](float) { return cutoff; });
    Scale(hit, Strike(0.0015f, 0.03f));
    MixAt(body, hit, 0, 1.6f);
    return body;
}

Buffer Knock(Rng& rng, float hz, float tau)
{
    // Six time constants let the longest partial fade to about 0.25 percent; a `tau` of 0.03 gives
    // 0.18 s.
    const float dur = std::max(0.08f, tau * 6);
    Buffer b = Modal(dur, hz, {{1.0f, 1.0f, tau}, {1.47f, 0.7f, tau * 0.8f}, {2.09f, 0.5f, tau * 0.6f}, {2.96f, 0.3f, tau * 0.4f}}, 0.001f);
    Buffer tap = Noise(dur, rng);
    BandPass(tap, [hz](float) { return hz * 1.3f; }, 1.5f);
    Scale(tap, Strike(0.0008f, tau * 0.5f));
    MixAt(b, tap, 0, 1.2f);
    return b;
}

Buffer Whoosh(Rng& rng, float dur, float fromHz, float toHz, float q)
{
    Buffer b = Noise(dur, rng);
    BandPass(b, Glide(fromHz, toHz, dur), q);
    // Rise and fall add up to `dur` with no hold, so the loudest point comes at 45 percent: 0.315
    // s in a 0.7 s whoosh.
    Scale(b, Swell(dur * 0.45f, 0.0f, dur * 0.55f));
    return b;
}

} // namespace synth
