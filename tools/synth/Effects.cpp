// The named effects. Each is a small recipe: sources, envelopes, filters, a
// touch of room, then Finish (fades and a peak below full scale).
#include <algorithm>
#include <cmath>

#include "Instruments.h"
#include "SoundBook.h"

namespace synth {
namespace {

constexpr float FX_PEAK = 0.8f;

Buffer Done(Buffer b, float peak = FX_PEAK)
{
    // A little silence after the sound, so that the closing fade never cuts a ringing tail.
    b.resize(b.size() + static_cast<std::size_t>(Samples(0.08f)), 0.0f);
    Finish(b, peak);
    return b;
}

Buffer Click()
{
    Rng rng(11);
    // A small wooden "tock": a bright tick on a body of three close partials, so it has a note and
    // a grain rather than a bare tone.
    Buffer tick = Noise(0.04f, rng);
    BandPass(tick, [](float) { return 3200.0f; }, 2.0f);
    Scale(tick, Strike(0.0005f, 0.004f));
    Buffer body = Modal(0.16f, 880.0f, {{1.0f, 0.7f, 0.026f}, {1.52f, 0.7f, 0.024f}, {2.27f, 0.6f, 0.02f}, {3.4f, 0.45f, 0.016f}});
    MixAt(body, Knock(rng, 1300.0f, 0.012f), 0, 0.5f);
    MixAt(body, tick, 0, 0.9f);
    return Done(body);
}

Buffer PopUp(bool open)
{
    Rng rng(open ? 13 : 17);
    // A panel arriving: a soft mallet chord strummed upwards as it opens (downwards and lower as it
    // closes) over a puff of air moving the same way.
    const std::vector<float> chord = open ? std::vector<float>{74, 78, 81} : std::vector<float>{77, 72, 69, 65};
    Buffer b;
    for (std::size_t i = 0; i < chord.size(); ++i) {
        const float hz = MidiHz(chord[i]);
        Buffer n = Modal(0.3f, hz, {{1.0f, 1.0f, 0.06f}, {2.0f, 0.5f, 0.045f}, {3.01f, 0.35f, 0.03f}, {4.1f, 0.2f, 0.02f}}, 0.003f);
        MixAt(b, n, 0.012f * static_cast<float>(i), 1.0f);
    }
    Buffer air = Whoosh(rng, open ? 0.16f : 0.12f, open ? 700.0f : 2400.0f, open ? 2400.0f : 700.0f, 1.2f);
    MixAt(b, air, 0, 0.9f);
    MixAt(b, Knock(rng, open ? 1500.0f : 1100.0f, 0.012f), 0, 0.5f); // the panel's edge touching down
    Room(b, 0.15f, 0.2f, 0.12f);
    return Done(b, 0.7f);
}

Buffer Notes(const std::vector<float>& midi, float spacing, float ring, bool chime)
{
    Buffer b;
    for (std::size_t i = 0; i < midi.size(); ++i) {
        const float hz = MidiHz(midi[i]);
        MixAt(b, chime ? Chime(hz, ring) : Marimba(hz, ring), spacing * static_cast<float>(i), i + 1 == midi.size() ? 1.0f : 0.8f);
    }
    Room(b, 0.25f, 0.4f, 0.3f);
    return Done(b);
}

Buffer OpenGame()
{
    Rng rng(23);
    Buffer b = Whoosh(rng, 0.7f, 300.0f, 2400.0f, 1.2f);
    Gain(b, 0.5f);
    for (float n : {72.0f, 76.0f, 79.0f, 84.0f}) MixAt(b, Chime(MidiHz(n), 1.0f), 0.45f + 0.05f * (n - 72) / 4, 0.35f);
    Room(b, 0.3f, 0.6f, 0.4f);
    return Done(b);
}

Buffer Restart()
{
    Rng rng(29);
    Buffer b = Whoosh(rng, 0.35f, 2500.0f, 500.0f, 1.5f);
    MixAt(b, Marimba(MidiHz(67), 0.3f), 0.3f, 0.6f);
    MixAt(b, Marimba(MidiHz(72), 0.35f), 0.38f, 0.7f);
    Room(b, 0.2f, 0.3f, 0.2f);
    return Done(b);
}

Buffer Chord(const std::vector<float>& midi, float dur, bool falling)
{
    Buffer b = Pad(midi, dur, 0.08f, dur * 0.6f);
    for (std::size_t i = 0; i < midi.size(); ++i) {
        const float at = falling ? 0.12f * static_cast<float>(midi.size() - 1 - i) : 0.09f * static_cast<float>(i);
        MixAt(b, Marimba(MidiHz(midi[i] + 12), 0.8f), at, 0.5f);
    }
    Room(b, 0.3f, 0.6f, 0.4f);
    return Done(b);
}

Buffer Firework()
{
    Rng rng(41);
    // The rocket's whistle climbs, then it bursts and crackles as it falls apart.
    Buffer b = Tone(0.55f, Glide(700.0f, 2300.0f, 0.55f), Swell(0.15f, 0.3f, 0.1f));
    Gain(b, 0.18f);
    Buffer hiss = Whoosh(rng, 0.55f, 1500.0f, 4000.0f, 2.0f);
    MixAt(b, hiss, 0, 0.3f);
    Buffer boom = Noise(0.9f, rng);
    LowPass(boom, Glide(2400.0f, 200.0f, 0.5f));
    Scale(boom, Strike(0.004f, 0.18f));
    MixAt(b, boom, 0.55f, 1.4f);
    MixAt(b, Kick(0.4f), 0.55f, 0.6f);
    for (int i = 0; i < 26; ++i) {
        Buffer spark = Noise(0.02f, rng);
        HighPass(spark, 3000.0f);
        Scale(spark, Strike(0.001f, 0.004f));
        const float at = 0.62f + rng.Uniform() * 0.75f;
        MixAt(b, spark, at, 0.35f * std::exp(-(at - 0.62f) / 0.5f));
    }
    Room(b, 0.25f, 0.8f, 0.5f);
    return Done(b);
}

Buffer Clap()
{
    Rng rng(43);
    // A small crowd: many hands, each clapping a little out of time, swelling then dying away.
    Buffer b;
    for (int hand = 0; hand < 9; ++hand) {
        const float centre = rng.Range(900.0f, 2000.0f);
        float at = rng.Range(0.0f, 0.12f);
        const float period = rng.Range(0.17f, 0.24f);
        while (at < 1.5f) {
            const float level = at < 0.3f ? at / 0.3f : std::exp(-(at - 0.3f) / 0.55f);
            MixAt(b, HandClap(rng, centre), at, level * rng.Range(0.5f, 1.0f));
            at += period * rng.Range(0.9f, 1.1f);
        }
    }
    Room(b, 0.2f, 0.6f, 0.3f);
    return Done(b);
}

Buffer Purchase()
{
    Buffer b;
    MixAt(b, CoinRing(2093.0f, 0.5f), 0.0f, 0.8f);
    MixAt(b, CoinRing(2637.0f, 0.6f), 0.09f, 1.0f);
    Rng rng(47);
    for (int i = 0; i < 6; ++i) MixAt(b, CoinRing(rng.Range(2800.0f, 3600.0f), 0.15f), 0.16f + 0.035f * static_cast<float>(i), 0.2f);
    Room(b, 0.25f, 0.4f, 0.25f);
    return Done(b);
}

Buffer SadHorn(const std::vector<float>& midi, float noteLen)
{
    // A muted brass "wah": soft saw through a low pass that opens and closes, with vibrato on the last note.
    Buffer b;
    for (std::size_t i = 0; i < midi.size(); ++i) {
        const bool last = i + 1 == midi.size();
        const float len = last ? noteLen * 2.2f : noteLen;
        const float hz = MidiHz(midi[i]);
        Buffer n = Tone(len, [hz, last](float t) { return hz * (1.0f + (last ? 0.012f * std::sin(2 * PI * 5.5f * t) * std::min(1.0f, t * 3) : 0)); },
                        Swell(0.04f, len - 0.04f - 0.15f, 0.15f), Wave::SoftSaw);
        LowPass(n, [len](float t) { return 500.0f + 1400.0f * std::sin(PI * std::clamp(t / len, 0.0f, 1.0f)); });
        MixAt(b, n, noteLen * static_cast<float>(i), 0.8f);
    }
    Room(b, 0.25f, 0.5f, 0.3f);
    return Done(b);
}

Buffer PinBlock()
{
    Rng rng(53);
    Buffer b = Clank(420.0f, 0.35f);
    MixAt(b, Thud(rng, 90.0f, 0.25f, 0.6f), 0, 0.9f);
    Room(b, 0.15f, 0.3f, 0.15f);
    return Done(b);
}

Buffer LavaAppear()
{
    Rng rng(59);
    // Lava welling up: a rumble that swells, crowded with thick bubbles that pop in the middle range.
    Buffer rumble = Noise(1.2f, rng);
    LowPass(rumble, [](float) { return 260.0f; });
    LowPass(rumble, [](float) { return 320.0f; });
    Scale(rumble, Swell(0.35f, 0.3f, 0.55f));
    Gain(rumble, 0.6f);
    for (int i = 0; i < 12; ++i) {
        const float hz = rng.Range(260.0f, 520.0f);
        Buffer pop = Tone(0.12f, Glide(hz, hz * 1.9f, 0.08f), Strike(0.005f, 0.03f), Wave::SoftSquare);
        LowPass(pop, [](float) { return 2200.0f; });
        MixAt(rumble, pop, 0.15f + rng.Uniform() * 0.85f, rng.Range(0.3f, 0.5f));
    }
    Buffer sizzle = Noise(1.2f, rng);
    BandPass(sizzle, [](float) { return 1300.0f; }, 0.8f);
    Scale(sizzle, Swell(0.4f, 0.3f, 0.5f));
    MixAt(rumble, sizzle, 0, 0.12f);
    Warm(rumble, 1.3f);
    return Done(rumble);
}

Buffer DragPin()
{
    Rng rng(61);
    // Metal drawn out of its slot: a bright scrape that rises, ending in a short ring.
    Buffer b = Whoosh(rng, 0.28f, 2000.0f, 5200.0f, 3.0f);
    Gain(b, 0.7f);
    MixAt(b, Modal(0.35f, 1900.0f, {{1.0f, 0.6f, 0.12f}, {2.63f, 0.3f, 0.07f}}), 0.22f, 0.35f);
    Room(b, 0.2f, 0.3f, 0.15f);
    return Done(b);
}

Buffer Smoke()
{
    Rng rng(67);
    // Steam where lava meets water: a soft breathy hiss (no sharp top) over a low puff.
    Buffer hiss = Noise(0.9f, rng);
    LowPass(hiss, [](float) { return 2600.0f; });
    LowPass(hiss, [](float) { return 3200.0f; });
    HighPass(hiss, 500.0f);
    BandPass(hiss, Glide(1700.0f, 1100.0f, 0.9f), 0.6f);
    Scale(hiss, Points({{0, 0}, {0.1f, 1}, {0.35f, 0.7f}, {0.9f, 0}}));
    Buffer puff = Noise(0.6f, rng);
    LowPass(puff, [](float) { return 500.0f; });
    LowPass(puff, [](float) { return 700.0f; });
    HighPass(puff, 120.0f);
    Scale(puff, Points({{0, 0}, {0.05f, 1}, {0.25f, 0.4f}, {0.6f, 0}}));
    MixAt(hiss, puff, 0, 1.6f);
    return Done(hiss, 0.6f);
}

Buffer Slice()
{
    Rng rng(71);
    Buffer b = Whoosh(rng, 0.22f, 900.0f, 4500.0f, 2.5f);
    MixAt(b, Modal(0.3f, 3100.0f, {{1.0f, 0.4f, 0.08f}, {1.41f, 0.2f, 0.05f}}), 0.12f, 0.3f);
    return Done(b);
}

Buffer Bow()
{
    Rng rng(89);
    // A bow string let go: a twang with the string's bright overtones, the thump of the limbs and
    // the arrow's short whistle.
    Buffer b = Pluck(0.4f, 196.0f, 0.8f, rng);
    MixAt(b, Modal(0.3f, 392.0f, {{1.0f, 0.5f, 0.07f}, {2.01f, 0.4f, 0.05f}, {3.02f, 0.3f, 0.03f}}), 0, 0.8f);
    MixAt(b, Knock(rng, 800.0f, 0.02f), 0, 0.5f);
    MixAt(b, Whoosh(rng, 0.18f, 2500.0f, 1200.0f, 3.0f), 0.02f, 0.5f);
    return Done(b);
}

Buffer Drop()
{
    Rng rng(73);
    // Someone landing: a soft body thump with the slap of cloth and boots on stone.
    Buffer b = Thud(rng, 70.0f, 0.25f, 0.5f);
    Gain(b, 0.6f);
    MixAt(b, Knock(rng, 620.0f, 0.025f), 0, 1.1f);
    Buffer slap = Noise(0.08f, rng);
    BandPass(slap, [](float) { return 1400.0f; }, 1.0f);
    Scale(slap, Strike(0.001f, 0.012f));
    MixAt(b, slap, 0.002f, 0.7f);
    return Done(b);
}

Buffer BodyDropChest()
{
    Rng rng(79);
    // A wooden chest (or a heavy body) hitting the floor: a hollow clunk, then a smaller bounce and
    // the rattle of what is inside; lower and longer than a landing, in two beats.
    Buffer b = Thud(rng, 50.0f, 0.35f, 0.6f);
    Gain(b, 0.5f);
    MixAt(b, Modal(0.3f, 330.0f, {{1.0f, 1.0f, 0.06f}, {2.32f, 0.6f, 0.04f}, {3.9f, 0.35f, 0.025f}}, 0.001f), 0, 0.9f);
    MixAt(b, Knock(rng, 900.0f, 0.03f), 0, 0.8f);
    MixAt(b, Knock(rng, 1150.0f, 0.02f), 0.11f, 0.45f);
    for (int i = 0; i < 4; ++i) MixAt(b, Knock(rng, rng.Range(1500.0f, 2400.0f), 0.008f), 0.13f + 0.03f * static_cast<float>(i) + rng.Range(0, 0.01f), 0.18f);
    Room(b, 0.12f, 0.3f, 0.12f);
    return Done(b);
}

Buffer SwitchPad()
{
    Rng rng(83);
    Buffer b;
    for (int i = 0; i < 2; ++i) {
        Buffer click = Noise(0.05f, rng);
        BandPass(click, [i](float) { return i == 0 ? 1800.0f : 1300.0f; }, 5.0f);
        Scale(click, Strike(0.0008f, 0.008f));
        MixAt(b, click, 0.065f * static_cast<float>(i), 1.0f);
        MixAt(b, Modal(0.08f, i == 0 ? 700.0f : 560.0f, {{1.0f, 0.3f, 0.02f}}), 0.065f * static_cast<float>(i), 1.0f);
    }
    return Done(b);
}

Buffer Ice()
{
    Rng rng(89);
    // Water freezing: a shimmer of glassy partials and a fine crackle.
    Buffer b;
    for (int i = 0; i < 14; ++i) {
        const float hz = rng.Range(2200.0f, 5200.0f);
        MixAt(b, Modal(0.4f, hz, {{1.0f, 1.0f, 0.09f}, {2.32f, 0.3f, 0.04f}}), rng.Uniform() * 0.45f, rng.Range(0.2f, 0.5f));
    }
    Buffer crackle = Noise(0.6f, rng);
    HighPass(crackle, 4000.0f);
    Scale(crackle, [&rng](float t) { return (rng.Uniform() < 0.02f ? 1.0f : 0.05f) * std::exp(-t / 0.25f); });
    LowPass(crackle, [](float) { return 7000.0f; });
    MixAt(b, crackle, 0, 0.5f);
    Room(b, 0.35f, 0.5f, 0.3f);
    return Done(b);
}

Buffer Trap()
{
    Rng rng(97);
    // Spikes sliding back: a falling metallic ring over a short ratchet.
    Buffer b = Tone(0.35f, Glide(900.0f, 380.0f, 0.3f), Strike(0.003f, 0.1f), Wave::SoftSquare);
    LowPass(b, [](float) { return 2500.0f; });
    Gain(b, 0.35f);
    for (int i = 0; i < 5; ++i) {
        Buffer tick = Clank(1500.0f - 120.0f * static_cast<float>(i), 0.06f);
        MixAt(b, tick, 0.05f * static_cast<float>(i), 0.4f);
    }
    MixAt(b, Thud(rng, 80.0f, 0.2f, 0.6f), 0.27f, 0.6f);
    Room(b, 0.15f, 0.3f, 0.15f);
    return Done(b);
}

} // namespace

std::vector<Recipe> EffectRecipes()
{
    return {
        {"clickSFX", Click},
        {"popUpOpen", [] { return PopUp(true); }},
        {"popUpClose", [] { return PopUp(false); }},
        {"backhome", [] { return Notes({79, 72}, 0.12f, 0.6f, false); }},
        {"nextLevel", [] { return Notes({72, 76, 79, 84}, 0.08f, 0.6f, false); }},
        {"openGame", OpenGame},
        {"restart", Restart},
        {"endgame", [] { return Chord({60, 64, 67, 72}, 1.5f, false); }},
        {"endgamefail", [] { return Chord({57, 60, 64, 69}, 1.5f, true); }},
        {"firework", Firework},
        {"clap", Clap},
        {"purchase", Purchase},
        {"win1", [] { return Notes({72, 76, 79, 84, 88}, 0.1f, 1.2f, true); }},
        {"win2", [] { return Notes({67, 72, 76, 79, 84}, 0.12f, 1.3f, true); }},
        {"lose1", [] { return SadHorn({62, 61, 60, 59}, 0.32f); }},
        {"lose2", [] { return Notes({69, 65, 62, 57}, 0.18f, 0.8f, false); }},
        {"pinBlock", PinBlock},
        {"lavaAppear", LavaAppear},
        {"dragpin", DragPin},
        {"smoke", Smoke},
        {"slice", Slice},
        {"bow", Bow},
        {"drop", Drop},
        {"bodydropchest", BodyDropChest},
        {"switchpad", SwitchPad},
        {"ice", Ice},
        {"trap", Trap},
    };
}

} // namespace synth
