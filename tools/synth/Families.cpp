// Clip families: a few variants of one sound, picked at random so that
// repeated events (coins, droplets) never sound mechanical.
#include <cmath>
#include <string>

#include "Instruments.h"
#include "SoundBook.h"

namespace synth {
namespace {

Buffer Done(Buffer b, float peak = 0.8f)
{
    // A little silence after the sound, so that the closing fade never cuts a ringing tail.
    b.resize(b.size() + static_cast<std::size_t>(Samples(0.08f)), 0.0f);
    Finish(b, peak);
    return b;
}

Buffer WinJingle(int variant)
{
    static const std::vector<std::vector<float>> melodies = {
        {72, 76, 79, 84, 79, 84}, {67, 71, 74, 79, 83, 86}, {65, 69, 72, 77, 81, 84}};
    const auto& m = melodies[static_cast<std::size_t>(variant)];
    Buffer b;
    const float step = 0.11f;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const bool last = i + 1 == m.size();
        MixAt(b, Chime(MidiHz(m[i]), last ? 1.6f : 0.8f), step * static_cast<float>(i), last ? 1.0f : 0.7f);
        MixAt(b, Marimba(MidiHz(m[i] - 12), 0.5f), step * static_cast<float>(i), 0.4f);
    }
    const float end = step * static_cast<float>(m.size() - 1);
    MixAt(b, Pad({m[0] - 12, m[0] - 5, m[0]}, 1.5f, 0.05f, 1.0f), end, 0.8f);
    Room(b, 0.3f, 0.6f, 0.5f);
    return Done(b);
}

Buffer LoseJingle(int variant)
{
    static const std::vector<std::vector<float>> melodies = {{67, 63, 60, 55}, {65, 62, 58, 53}, {64, 60, 57, 52}};
    const auto& m = melodies[static_cast<std::size_t>(variant)];
    Buffer b;
    const float step = 0.22f;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const float hz = MidiHz(m[i]);
        const bool last = i + 1 == m.size();
        MixAt(b, Marimba(hz, last ? 1.2f : 0.6f), step * static_cast<float>(i), 0.9f);
    }
    MixAt(b, Pad({m.back() - 12, m.back() - 9, m.back() - 5}, 1.4f, 0.1f, 0.9f), step * 3, 0.6f);
    Room(b, 0.3f, 0.6f, 0.45f);
    return Done(b);
}

Buffer Coin(int variant)
{
    const float base[] = {1975.5f, 2093.0f, 2349.3f};
    const float hz = base[variant];
    Buffer b = CoinRing(hz, 0.35f);
    MixAt(b, CoinRing(hz * 1.335f, 0.4f), 0.06f, 0.9f);
    Room(b, 0.15f, 0.3f, 0.15f);
    return Done(b, 0.7f);
}

Buffer CoinDestroyed(int variant)
{
    Rng rng(static_cast<std::uint32_t>(200 + variant));
    // A coin melting away: its ring sags in pitch under a sizzle.
    const float hz = variant == 0 ? 2100.0f : 1800.0f;
    Buffer b = Tone(0.5f, Glide(hz, hz * 0.6f, 0.45f), Strike(0.003f, 0.12f));
    Gain(b, 0.5f);
    Buffer sizzle = Noise(0.6f, rng);
    HighPass(sizzle, 3000.0f);
    Scale(sizzle, [&rng](float t) { return (0.5f + 0.5f * rng.Uniform()) * std::exp(-t / 0.2f) * std::min(1.0f, t / 0.02f); });
    MixAt(b, sizzle, 0.02f, 0.6f);
    return Done(b, 0.7f);
}

Buffer Droplet(int variant)
{
    Rng rng(static_cast<std::uint32_t>(300 + variant));
    // A water drop: the little air cavity it leaves rings at a quickly rising pitch.
    const float f0[] = {700.0f, 850.0f, 1000.0f, 780.0f};
    const float f = f0[variant];
    Buffer b = Tone(0.12f, [f](float t) { return f * (1.0f + 18.0f * t); }, Strike(0.0015f, 0.018f));
    Buffer splash = Noise(0.05f, rng);
    BandPass(splash, [](float) { return 2600.0f; }, 1.0f);
    Scale(splash, Strike(0.001f, 0.008f));
    MixAt(b, splash, 0, 0.25f);
    if (variant % 2 == 1) MixAt(b, Tone(0.1f, [f](float t) { return 1.3f * f * (1.0f + 14.0f * t); }, Strike(0.0015f, 0.014f)), 0.05f, 0.5f);
    Room(b, 0.15f, 0.2f, 0.1f);
    return Done(b, 0.6f);
}

Buffer LavaBubble(float hz)
{
    return Tone(0.2f, Glide(hz, hz * 1.9f, 0.12f), Strike(0.01f, 0.05f));
}

Buffer Lava(int variant)
{
    Rng rng(static_cast<std::uint32_t>(400 + variant));
    // Thick, slow blorps with a low sizzle.
    Buffer b;
    for (int i = 0; i < 2 + variant; ++i) MixAt(b, LavaBubble(rng.Range(90.0f, 170.0f)), 0.09f * static_cast<float>(i), 0.8f);
    Buffer sizzle = Noise(0.4f, rng);
    LowPass(sizzle, [](float) { return 900.0f; });
    Scale(sizzle, Strike(0.02f, 0.1f));
    MixAt(b, sizzle, 0, 0.4f);
    Warm(b, 1.4f);
    return Done(b, 0.75f);
}

Buffer LavaLoop()
{
    Rng rng(499);
    const float len = 4.0f;
    Buffer b = Noise(len + 0.3f, rng);
    LowPass(b, [](float) { return 160.0f; });
    LowPass(b, [](float) { return 200.0f; });
    Gain(b, 2.5f);
    for (int i = 0; i < 22; ++i) MixAt(b, LavaBubble(rng.Range(80.0f, 200.0f)), rng.Uniform() * len, rng.Range(0.15f, 0.35f));
    // Folding the tail onto the start makes the loop seamless; Finish's short fades land on a quiet join.
    FoldLoop(b, len);
    Finish(b, 0.6f, 0.01f, 0.01f);
    return b;
}

Buffer Kill(int variant)
{
    Rng rng(static_cast<std::uint32_t>(500 + variant));
    // A cartoon knock-out: a soft body thump under a squeak that sags away.
    const float squeak[] = {880.0f, 740.0f, 1040.0f};
    const float hz = squeak[variant];
    Buffer b = Thud(rng, 90.0f + 25.0f * static_cast<float>(variant), 0.25f, 0.6f);
    MixAt(b, Tone(0.32f, Glide(hz, hz * 0.45f, 0.3f), Strike(0.004f, 0.12f)), 0.02f, 0.35f);
    Buffer puff = Whoosh(rng, 0.25f, 1800.0f, 500.0f, 1.2f);
    MixAt(b, puff, 0.01f, 0.3f);
    Room(b, 0.15f, 0.3f, 0.2f);
    return Done(b, 0.75f);
}

Buffer GoblinCry(int variant)
{
    Rng rng(static_cast<std::uint32_t>(520 + variant));
    // A goblin's croak as it drops: a rough low squawk that falls away, over a body thump.
    const float hz[] = {330.0f, 280.0f, 380.0f};
    Buffer b = Thud(rng, 80.0f, 0.25f, 0.6f);
    Buffer croak = Tone(0.38f, Glide(hz[variant], hz[variant] * 0.5f, 0.38f), Strike(0.01f, 0.3f));
    Buffer grit = Noise(0.38f, rng);
    BandPass(grit, Glide(hz[variant] * 3, hz[variant] * 1.5f, 0.38f), 3.0f);
    Scale(grit, Strike(0.01f, 0.25f));
    MixAt(croak, grit, 0, 0.6f);
    MixAt(b, croak, 0.02f, 0.55f);
    Room(b, 0.15f, 0.3f, 0.2f);
    return Done(b, 0.75f);
}

Buffer SpiderHiss(int variant)
{
    Rng rng(static_cast<std::uint32_t>(540 + variant));
    // A dry chitter: a few quick clicks and a short hiss.
    Buffer b;
    for (int i = 0; i < 5; ++i) {
        Buffer click = Noise(0.03f, rng);
        BandPass(click, [variant](float) { return 2600.0f + 300.0f * static_cast<float>(variant); }, 6.0f);
        Scale(click, Strike(0.0008f, 0.012f));
        MixAt(b, click, 0.035f * static_cast<float>(i), 0.9f);
    }
    Buffer hiss = Noise(0.3f, rng);
    HighPass(hiss, 3500.0f);
    Scale(hiss, Points({{0, 0}, {0.03f, 1}, {0.3f, 0}}));
    MixAt(b, hiss, 0.15f, 0.4f);
    return Done(b, 0.7f);
}

} // namespace

std::vector<Recipe> FamilyRecipes()
{
    std::vector<Recipe> r;
    auto add = [&r](const std::string& family, int count, Buffer (*make)(int)) {
        for (int i = 0; i < count; ++i) r.push_back({family + "/" + family + "_" + std::to_string(i + 1), [make, i] { return make(i); }});
    };
    add("win", 3, WinJingle);
    add("lose", 3, LoseJingle);
    add("coin", 3, Coin);
    add("coin_destroyed", 2, CoinDestroyed);
    add("water", 4, Droplet);
    add("lava", 3, Lava);
    add("kill", 3, Kill);
    add("goblin", 3, GoblinCry);
    add("spider", 2, SpiderHiss);
    r.push_back({"lava/lava_loop", LavaLoop});
    return r;
}

} // namespace synth
