// Sounds of what burns, breaks and blows up: the bomb's blast and knock, a
// wall caving in, wood splintering and knocking, the dragon's breath. Each has its own mid-range
// crack on top of its low body, so it still reads on a phone speaker.
#include <cmath>

#include "SoundBook.h"

namespace synth {
namespace {

constexpr float PEAK = 0.89f;

Buffer Burst(Rng& rng, float dur, float fromHz, float toHz, float tau)
{
    Buffer b = Noise(dur, rng);
    LowPass(b, Glide(fromHz, toHz, dur * 0.6f));
    Scale(b, Strike(0.003f, tau));
    return b;
}

Buffer Blast(std::uint32_t seed, float pitch, bool twice)
{
    Rng rng(seed);
    Buffer b = Burst(rng, 1.1f, 3200.0f * pitch, 160.0f, 0.22f);
    // The second variant goes off in two: a crack, then the main blast a moment later.
    if (twice) MixAt(b, Burst(rng, 0.9f, 4200.0f * pitch, 300.0f, 0.12f), 0.13f, 0.8f);
    // The low punch under the noise.
    MixAt(b, Tone(0.5f, Glide(110.0f * pitch, 38.0f, 0.4f), Strike(0.002f, 0.12f)), 0, 0.9f);
    // A crack in the middle of the range, and debris pattering down after it.
    Buffer crack = Noise(0.12f, rng);
    BandPass(crack, [pitch](float) { return 900.0f * pitch; }, 2.5f);
    Scale(crack, Strike(0.001f, 0.03f));
    MixAt(b, crack, 0, 1.2f);
    for (int i = 0; i < 14; ++i) {
        Buffer bit = Noise(0.03f, rng);
        BandPass(bit, [](float) { return 1200.0f; }, 4.0f);
        Scale(bit, Strike(0.001f, 0.008f));
        const float at = 0.18f + rng.Uniform() * 0.6f;
        MixAt(b, bit, at, 0.3f * std::exp(-(at - 0.18f) / 0.35f));
    }
    Room(b, 0.2f, 0.7f, 0.4f);
    Finish(b, PEAK);
    return b;
}

Buffer WallCrash(std::uint32_t seed, float pitch)
{
    Rng rng(seed);
    Buffer b = Burst(rng, 0.8f, 1800.0f * pitch, 250.0f, 0.16f);
    for (int i = 0; i < 9; ++i) {
        const float at = rng.Uniform() * 0.35f;
        Buffer stone = Modal(0.25f, (420.0f + rng.Uniform() * 500.0f) * pitch, {{1.0f, 0.5f, 0.04f}, {2.3f, 0.3f, 0.02f}});
        MixAt(b, stone, at, 0.5f);
    }
    Room(b, 0.15f, 0.5f, 0.3f);
    Finish(b, PEAK);
    return b;
}

Buffer WoodBreak(std::uint32_t seed, float pitch)
{
    Rng rng(seed);
    Buffer b;
    // Two or three splintering snaps, each a short resonant knock of dry wood.
    const int snaps = 2 + static_cast<int>(rng.Uniform() * 2.0f);
    for (int i = 0; i < snaps; ++i) {
        Buffer snap = Noise(0.09f, rng);
        BandPass(snap, [pitch, i](float) { return (700.0f + 250.0f * static_cast<float>(i)) * pitch; }, 3.0f);
        Scale(snap, Strike(0.001f, 0.02f));
        MixAt(b, snap, 0.045f * static_cast<float>(i), 1.0f);
        MixAt(b, Modal(0.15f, 380.0f * pitch, {{1.0f, 0.4f, 0.03f}, {2.7f, 0.25f, 0.015f}}), 0.045f * static_cast<float>(i), 0.7f);
    }
    Room(b, 0.12f, 0.35f, 0.15f);
    Finish(b, PEAK);
    return b;
}

Buffer WoodKnock(std::uint32_t seed, float pitch)
{
    Rng rng(seed);
    // A hollow block knocked: its body note and the dry tap of the blow, both in the middle range.
    Buffer b = Modal(0.25f, 420.0f * pitch, {{1.0f, 0.6f, 0.05f}, {2.4f, 0.45f, 0.03f}, {4.1f, 0.3f, 0.015f}});
    Buffer tap = Noise(0.04f, rng);
    BandPass(tap, [pitch](float) { return 1100.0f * pitch; }, 2.0f);
    Scale(tap, Strike(0.0008f, 0.012f));
    MixAt(b, tap, 0, 1.2f);
    Room(b, 0.1f, 0.3f, 0.1f);
    Finish(b, PEAK);
    return b;
}

Buffer MetalKnock()
{
    Buffer b = Modal(0.35f, 520.0f, {{1.0f, 0.6f, 0.08f}, {2.76f, 0.35f, 0.05f}, {5.4f, 0.2f, 0.03f}});
    Room(b, 0.1f, 0.3f, 0.1f);
    Finish(b, PEAK);
    return b;
}

/// A few dry crackles of burning, scattered over `span` seconds from `from`.
void Crackle(Buffer& b, Rng& rng, float from, float span, int count, float gain)
{
    for (int i = 0; i < count; ++i) {
        Buffer pop = Noise(0.02f, rng);
        const float hz = 1400.0f + rng.Uniform() * 1600.0f;
        BandPass(pop, [hz](float) { return hz; }, 5.0f);
        Scale(pop, Strike(0.0005f, 0.004f));
        MixAt(b, pop, from + rng.Uniform() * span, gain * (0.5f + rng.Uniform() * 0.5f));
    }
}

/// The roar of a flame: noise in the middle range with a slow flutter, over a low rumble.
Buffer Roar(Rng& rng, float dur)
{
    Buffer b = Noise(dur, rng);
    BandPass(b, [](float t) { return 650.0f + 180.0f * std::sin(t * 9.0f) + 90.0f * std::sin(t * 23.0f); }, 0.8f);
    Buffer low = Noise(dur, rng);
    LowPass(low, [](float) { return 180.0f; });
    LowPass(low, [](float) { return 220.0f; });
    MixAt(b, low, 0, 2.2f);
    return b;
}

Buffer FlameStart()
{
    Rng rng(149);
    // The breath catching: a whoosh that opens from dark to bright, with a soft low thump.
    Buffer b = Noise(0.5f, rng);
    LowPass(b, Glide(250.0f, 3200.0f, 0.3f));
    Scale(b, Swell(0.08f, 0.22f, 0.2f));
    MixAt(b, Tone(0.3f, Glide(95.0f, 45.0f, 0.25f), Strike(0.01f, 0.09f)), 0.02f, 0.8f);
    Crackle(b, rng, 0.15f, 0.3f, 6, 0.5f);
    Room(b, 0.12f, 0.4f, 0.2f);
    Finish(b, PEAK);
    return b;
}

Buffer FlameLoop()
{
    Rng rng(151);
    const float len = 2.0f;
    Buffer b = Roar(rng, len + 0.3f);
    Crackle(b, rng, 0, len, 26, 0.45f);
    // Folding the tail onto the start makes the loop seamless; it is finished without fades.
    FoldLoop(b, len);
    FinishLoop(b, 0.7f);
    return b;
}

Buffer FlameOff()
{
    Rng rng(157);
    // The flame dies: the roar sinks and darkens, a last sputter or two.
    Buffer b = Roar(rng, 0.6f);
    LowPass(b, Glide(2400.0f, 220.0f, 0.5f));
    Scale(b, Strike(0.004f, 0.16f));
    Crackle(b, rng, 0.05f, 0.4f, 5, 0.4f);
    Room(b, 0.12f, 0.4f, 0.2f);
    Finish(b, PEAK);
    return b;
}

} // namespace

std::vector<Recipe> HazardRecipes()
{
    return {
        {"bomb/explode_1", [] { return Blast(101, 1.0f, false); }},
        {"bomb/explode_2", [] { return Blast(103, 0.7f, true); }},
        {"bomb/knock", [] { return MetalKnock(); }},
        {"crashwall/crashwall_1", [] { return WallCrash(107, 1.0f); }},
        {"crashwall/crashwall_2", [] { return WallCrash(109, 0.8f); }},
        {"wood/break_1", [] { return WoodBreak(113, 1.0f); }},
        {"wood/break_2", [] { return WoodBreak(127, 1.45f); }},
        {"wood/knock_1", [] { return WoodKnock(131, 1.0f); }},
        {"wood/knock_2", [] { return WoodKnock(137, 1.25f); }},
        {"dragon/flame_start", [] { return FlameStart(); }},
        {"dragon/flame_loop", [] { return FlameLoop(); }},
        {"dragon/flame_off", [] { return FlameOff(); }},
    };
}

} // namespace synth
