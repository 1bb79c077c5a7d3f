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
    Buffer b;
    if (variant == 0) {
        // A bright run up in C on bells and mallets, landing on a held chord.
        const std::vector<float> m = {72, 76, 79, 84, 79, 84};
        for (std::size_t i = 0; i < m.size(); ++i) {
            const bool last = i + 1 == m.size();
            MixAt(b, Chime(MidiHz(m[i]), last ? 1.6f : 0.8f), 0.11f * static_cast<float>(i), last ? 1.0f : 0.7f);
            MixAt(b, Marimba(MidiHz(m[i] - 12), 0.5f), 0.11f * static_cast<float>(i), 0.4f);
        }
        MixAt(b, Pad({60, 67, 72}, 1.5f, 0.05f, 1.0f), 0.55f, 0.8f);
    } else if (variant == 1) {
        // A fanfare in G: two short chords, a pause, a long one (ta-ta... taa).
        Rng rng(601);
        const std::vector<std::vector<float>> chords = {{62, 67, 71}, {62, 67, 71}, {67, 71, 74, 79}};
        const float at[] = {0.0f, 0.14f, 0.42f};
        for (std::size_t c = 0; c < chords.size(); ++c) {
            const float len = c == 2 ? 1.3f : 0.22f;
            for (float n : chords[c]) {
                const float hz = MidiHz(n);
                Buffer horn = Tone(len, [hz](float) { return hz; }, Swell(0.02f, len - 0.17f, 0.15f), Wave::SoftSaw);
                LowPass(horn, [](float t) { return 1400.0f + 2200.0f * std::exp(-t / 0.15f); });
                MixAt(b, horn, at[c], 0.35f);
                MixAt(b, Pluck(len + 0.3f, hz * 2, 0.6f, rng), at[c], 0.25f);
            }
        }
    } else {
        // A sparkling trill in A that climbs by steps and shimmers out.
        const std::vector<float> m = {81, 83, 81, 83, 85, 88, 93};
        for (std::size_t i = 0; i < m.size(); ++i) {
            const bool last = i + 1 == m.size();
            MixAt(b, CoinRing(MidiHz(m[i]), last ? 1.0f : 0.3f), 0.07f * static_cast<float>(i), last ? 1.0f : 0.6f);
            MixAt(b, Marimba(MidiHz(m[i] - 24), 0.4f), 0.07f * static_cast<float>(i), 0.5f);
        }
        MixAt(b, Pad({69, 73, 76}, 1.3f, 0.05f, 0.9f), 0.42f, 0.7f);
    }
    Room(b, 0.3f, 0.6f, 0.5f);
    return Done(b);
}

Buffer LoseJingle(int variant)
{
    Buffer b;
    Rng rng(static_cast<std::uint32_t>(650 + variant));
    if (variant == 0) {
        // Four mallet notes falling by thirds, in the middle of the keyboard, onto a soft minor chord.
        const std::vector<float> m = {79, 75, 72, 67};
        for (std::size_t i = 0; i < m.size(); ++i)
            MixAt(b, Marimba(MidiHz(m[i]), i + 1 == m.size() ? 1.2f : 0.6f), 0.22f * static_cast<float>(i), 0.9f);
        MixAt(b, Pad({60, 63, 67}, 1.4f, 0.1f, 0.9f), 0.66f, 0.6f);
    } else if (variant == 1) {
        // A muted horn's "wah-wah-waaah", sliding down, with a wobble on the last note.
        const std::vector<float> m = {70, 69, 68};
        for (std::size_t i = 0; i < m.size(); ++i) {
            const bool last = i + 1 == m.size();
            const float len = last ? 0.9f : 0.3f, hz = MidiHz(m[i]);
            Buffer n = Tone(len, [hz, last](float t) { return hz * (last ? (1.0f - 0.04f * t) * (1.0f + 0.015f * std::sin(2 * PI * 6 * t)) : 1.0f); },
                            Swell(0.03f, len - 0.15f, 0.12f), Wave::SoftSaw);
            LowPass(n, [len](float t) { return 700.0f + 1600.0f * std::sin(PI * std::clamp(t / len, 0.0f, 1.0f)); });
            MixAt(b, n, 0.34f * static_cast<float>(i), 0.9f);
        }
    } else {
        // Plucked strings stumbling down a broken chord, slower and slower.
        const std::vector<float> m = {76, 72, 69, 64, 60};
        float at = 0, step = 0.12f;
        for (std::size_t i = 0; i < m.size(); ++i) {
            MixAt(b, Pluck(0.9f, MidiHz(m[i]), 0.5f, rng), at, 0.9f);
            MixAt(b, Pluck(0.9f, MidiHz(m[i] + 12), 0.7f, rng), at, 0.35f);
            at += step;
            step *= 1.35f;
        }
    }
    Room(b, 0.3f, 0.6f, 0.45f);
    return Done(b);
}

Buffer Coin(int variant)
{
    // A coin credited. Each variant its own pitch and pattern: a ding-ding up a fourth, a quick
    // triple, a single ring with a shimmer.
    Buffer b;
    if (variant == 0) {
        MixAt(b, CoinRing(1568.0f, 0.3f), 0, 0.8f);
        MixAt(b, CoinRing(2093.0f, 0.45f), 0.07f, 1.0f);
    } else if (variant == 1) {
        for (int i = 0; i < 3; ++i) MixAt(b, CoinRing(MidiHz(88.0f + 3.0f * static_cast<float>(i)), 0.25f), 0.045f * static_cast<float>(i), 0.8f);
    } else {
        MixAt(b, CoinRing(2960.0f, 0.5f), 0, 1.0f);
        MixAt(b, Chime(1480.0f, 0.5f), 0, 0.35f);
    }
    // A little body from the coin's edge, so that it carries on a small speaker as on a big one.
    MixAt(b, Modal(0.1f, 1100.0f, {{1.0f, 0.3f, 0.02f}}), 0, 1.0f);
    Room(b, 0.15f, 0.3f, 0.15f);
    return Done(b, 0.7f);
}

Buffer CoinDestroyed(int variant)
{
    Rng rng(static_cast<std::uint32_t>(200 + variant));
    // A coin melting away: its ring sags in pitch under a dense sizzle. It plays very quietly, so it
    // is made as dense as a sound can be: held, bright and rough, never peaky.
    const float hz = variant == 0 ? 2100.0f : 1500.0f;
    const float len = variant == 0 ? 0.55f : 0.7f;
    Buffer b = Tone(len, Glide(hz, hz * 0.6f, len), Swell(0.01f, len - 0.2f, 0.19f), Wave::SoftSquare);
    Gain(b, 0.5f);
    Buffer sizzle = Noise(len, rng);
    BandPass(sizzle, [variant](float) { return variant == 0 ? 3000.0f : 2400.0f; }, 0.9f);
    Scale(sizzle, [&rng, len](float t) { return (0.6f + 0.4f * rng.Uniform()) * Swell(0.01f, len - 0.2f, 0.19f)(t); });
    MixAt(b, sizzle, 0, 0.8f);
    Warm(b, 3.0f);
    return Done(b, 0.7f);
}

Buffer Droplet(int variant)
{
    Rng rng(static_cast<std::uint32_t>(300 + variant));
    // A water drop: the little air cavity it leaves rings at a quickly rising pitch. Each variant a
    // different size of drop (pitch) and way of landing: one plink, a double drip, a splash, a plop.
    const float f0[] = {560.0f, 760.0f, 1020.0f, 1380.0f};
    const float f = f0[variant];
    Buffer b = Tone(0.14f, [f](float t) { return f * (1.0f + 12.0f * t); }, Strike(0.0015f, 0.03f));
    MixAt(b, Tone(0.14f, [f](float t) { return 2.0f * f * (1.0f + 12.0f * t); }, Strike(0.0015f, 0.015f)), 0, 0.3f);
    Buffer splash = Noise(0.08f, rng);
    BandPass(splash, [f](float) { return 2.2f * f; }, 1.2f);
    Scale(splash, Strike(0.001f, variant == 2 ? 0.03f : 0.01f));
    MixAt(b, splash, 0, variant == 2 ? 0.9f : 0.35f);
    if (variant == 1) MixAt(b, Tone(0.12f, [f](float t) { return 1.25f * f * (1.0f + 12.0f * t); }, Strike(0.0015f, 0.025f)), 0.09f, 0.8f);
    if (variant == 3) MixAt(b, Knock(rng, 600.0f, 0.015f), 0, 0.4f);
    Room(b, 0.15f, 0.2f, 0.1f);
    return Done(b, 0.6f);
}

Buffer LavaBubble(float hz, float dur = 0.2f)
{
    // A thick bubble bursting: a rounded square wave gliding up through a dark filter, so it has a
    // low "blorp" and the harmonics that carry it on a small speaker.
    Buffer b = Tone(dur, Glide(hz, hz * 1.9f, dur * 0.6f), Strike(0.008f, dur * 0.25f), Wave::SoftSquare);
    LowPass(b, [hz](float) { return hz * 5.0f; });
    return b;
}

Buffer Lava(int variant)
{
    Rng rng(static_cast<std::uint32_t>(400 + variant));
    Buffer b;
    if (variant == 0) {
        // Two slow, deep blorps.
        MixAt(b, LavaBubble(260.0f, 0.26f), 0, 1.0f);
        MixAt(b, LavaBubble(330.0f, 0.22f), 0.19f, 0.8f);
    } else if (variant == 1) {
        // A quick patter of small bubbles, higher up.
        for (int i = 0; i < 5; ++i) MixAt(b, LavaBubble(rng.Range(480.0f, 640.0f), 0.09f), 0.055f * static_cast<float>(i), rng.Range(0.6f, 0.9f));
    } else {
        // One big bubble that bursts with a spit of sizzle.
        MixAt(b, LavaBubble(340.0f, 0.3f), 0, 1.0f);
        Buffer spit = Noise(0.3f, rng);
        BandPass(spit, [](float) { return 1500.0f; }, 1.0f);
        Scale(spit, Strike(0.004f, 0.06f));
        MixAt(b, spit, 0.12f, 0.6f);
    }
    Buffer sizzle = Noise(0.4f, rng);
    LowPass(sizzle, [](float) { return 1200.0f; });
    Scale(sizzle, Strike(0.02f, 0.1f));
    MixAt(b, sizzle, 0, 0.25f);
    Warm(b, 1.4f);
    return Done(b, 0.75f);
}

Buffer LavaLoop()
{
    Rng rng(499);
    const float len = 4.0f;
    // A pool of lava: a soft rumble under a steady simmer of bubbles in the middle range.
    Buffer b = Noise(len + 0.3f, rng);
    LowPass(b, [](float) { return 220.0f; });
    LowPass(b, [](float) { return 260.0f; });
    Gain(b, 1.2f);
    for (int i = 0; i < 30; ++i) MixAt(b, LavaBubble(rng.Range(240.0f, 560.0f), rng.Range(0.1f, 0.22f)), rng.Uniform() * len, rng.Range(0.12f, 0.3f));
    Buffer simmer = Noise(len + 0.3f, rng);
    BandPass(simmer, [](float) { return 1100.0f; }, 0.7f);
    MixAt(b, simmer, 0, 0.05f);
    // Folding the tail onto the start makes the loop seamless; it is finished without fades.
    FoldLoop(b, len);
    FinishLoop(b, 0.6f);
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
    // A goblin's croak as it drops, over a body thump: a rough squawk that falls away. Each goblin
    // its own voice: a mid croak, a high double yelp, a long low groan.
    const float hz[] = {440.0f, 660.0f, 340.0f};
    const float len[] = {0.36f, 0.16f, 0.55f};
    Buffer b = Thud(rng, 80.0f, 0.25f, 0.6f);
    Gain(b, variant == 2 ? 0.3f : 0.5f);
    const int cries = variant == 1 ? 2 : 1;
    for (int c = 0; c < cries; ++c) {
        const float f = hz[variant] * (c == 0 ? 1.0f : 0.85f), d = len[variant];
        Buffer croak = Tone(d, Glide(f, f * 0.55f, d), Strike(0.01f, d * 0.7f), Wave::SoftSaw);
        LowPass(croak, [f](float) { return f * 4.0f; });
        Buffer grit = Noise(d, rng);
        BandPass(grit, Glide(f * 3, f * 1.5f, d), 3.0f);
        Scale(grit, Strike(0.01f, d * 0.6f));
        MixAt(croak, grit, 0, 0.6f);
        MixAt(b, croak, 0.02f + 0.17f * static_cast<float>(c), 0.8f);
    }
    Room(b, 0.15f, 0.3f, 0.2f);
    return Done(b, 0.75f);
}

Buffer SpiderHiss(int variant)
{
    Rng rng(static_cast<std::uint32_t>(540 + variant));
    // A dry chitter and a short hiss: one spider chatters fast and low, the other clicks slowly,
    // higher, and hisses longer.
    const int clicks = variant == 0 ? 6 : 3;
    const float gap = variant == 0 ? 0.03f : 0.075f, centre = variant == 0 ? 1900.0f : 3600.0f;
    Buffer b;
    for (int i = 0; i < clicks; ++i) {
        Buffer click = Noise(0.03f, rng);
        BandPass(click, [centre](float) { return centre; }, 5.0f);
        Scale(click, Strike(0.0008f, 0.012f));
        MixAt(b, click, gap * static_cast<float>(i), 0.9f);
    }
    const float hissLen = variant == 0 ? 0.25f : 0.45f;
    Buffer hiss = Noise(hissLen, rng);
    HighPass(hiss, variant == 0 ? 2500.0f : 4000.0f);
    Scale(hiss, Points({{0, 0}, {0.03f, 1}, {hissLen, 0}}));
    MixAt(b, hiss, gap * static_cast<float>(clicks), 0.4f);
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
