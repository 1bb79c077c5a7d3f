// The named effects. Each is a small recipe: sources, envelopes, filters, a
// touch of room, then Finish (fades and a peak below full scale).
#include <algorithm>
#include <cmath>

#include "Instruments.h"
#include "SoundBook.h"

namespace synth {
namespace {

constexpr float FX_PEAK = 0.8f;

// Every effect below returns through here. The buffer is lengthened before Finish sees it, because
// the closing fade belongs at the very end; the other way round, the silence would follow the
// fade.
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
    Buffer tick = Noise(0.05f, rng);
    BandPass(tick, [](float) { return 2300.0f; }, 4.0f);
    Scale(tick, Strike(0.0008f, 0.006f));
    Buffer body = Modal(0.08f, 1250.0f, {{1.0f, 0.6f, 0.012f}, {2.3f, 0.25f, 0.007f}});
    MixAt(body, tick, 0, 1.2f);
    return Done(body);
}

Buffer PopUp(bool open)
{
    // Opening glides up from 380 to 920 Hz and closing glides down from 900 to 360, so the two are
    // near mirror images. The shine doubles both ends and so stays an octave above.
    const float from = open ? 380.0f : 900.0f, to = open ? 920.0f : 360.0f;
    Buffer b = Tone(0.2f, Glide(from, to, 0.11f), Strike(0.004f, 0.05f));
    Buffer shine = Tone(0.2f, Glide(from * 2, to * 2, 0.11f), Strike(0.004f, 0.03f));
    MixAt(b, shine, 0, 0.18f);
    Room(b, 0.18f, 0.2f, 0.15f);
    return Done(b, 0.7f);
}

// Strikes the notes `spacing` seconds apart. `ring` may exceed the spacing, so that notes overlap:
// four notes at 0.08 start at 0, 0.08, 0.16 and 0.24 s while each rings for 0.6 s. The last one is
// mixed loudest, so the phrase lands on its end.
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
    // The start time follows the pitch, not the index: 72, 76, 79 and 84 enter at 0.45, 0.5,
    // 0.5375 and 0.6 s, before the 0.7 s whoosh has ended.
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
        // Expects `midi` in rising order. A rising chord of four starts its notes at 0, 0.09, 0.18
        // and 0.27 s; a falling one starts the last note at once and makes the first wait 0.36 s.
        // The subtraction cannot wrap, because i stays below the size.
        const float at = falling ? 0.12f * static_cast<float>(midi.size() - 1 - i) : 0.09f * static_cast<float>(i);
        MixAt(b, Marimba(MidiHz(midi[i] + 12), 0.8f), at, 0.5f);
    }
    Room(b, 0.3f, 0.6f, 0.4f);
    return Done(b);
}

Buffer Firework()
{
    // Hiss, boom and sparks draw from this one generator in turn, so adding or moving a draw
    // changes each noise after it.
    Rng rng(41);
    // The rocket's whistle climbs, then it bursts and crackles as it falls apart.
    Buffer b = Tone(0.55f, Glide(700.0f, 2300.0f, 0.55f), Swell(0.15f, 0.3f, 0.1f));
    Gain(b, 0.18f);
    Buffer hiss = Whoosh(rng, 0.55f, 1500.0f, 4000.0f, 2.0f);
    MixAt(b, hiss, 0, 0.3f);
    Buffer boom = Noise(0.9f, rng);
    LowPass(boom, Glide(2400.0f, 200.0f, 0.5f));
    Scale(boom, Strike(0.004f, 0.18f));
    // The burst and the kick start at 0.55 s, exactly where the whistle and the hiss end.
    MixAt(b, boom, 0.55f, 1.4f);
    MixAt(b, Kick(0.4f), 0.55f, 0.6f);
    for (int i = 0; i < 26; ++i) {
        Buffer spark = Noise(0.02f, rng);
        HighPass(spark, 3000.0f);
        Scale(spark, Strike(0.001f, 0.004f));
        const float at = 0.62f + rng.Uniform() * 0.75f;
        // With Uniform between 0 and 1, sparks start from 0.62 to 1.37 s, and the later ones are
        // quieter: the gain falls from 0.35 to about 0.08.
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
            // The crowd's envelope is applied clap by clap: one at 0.15 s gets half level, one at
            // 0.3 s full level and one at 0.85 s about 0.37. Both branches meet at 1, so the swell
            // has no jump.
            const float level = at < 0.3f ? at / 0.3f : std::exp(-(at - 0.3f) / 0.55f);
            MixAt(b, HandClap(rng, centre), at, level * rng.Range(0.5f, 1.0f));
            // Varying the period by up to a tenth keeps a hand from settling into a strict beat.
            // The step is at least about 0.153 s, so the loop must end.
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
        // With 0.32 s notes the last one lasts about 0.7 s. The envelope below spends 0.19 s on
        // attack and release, so `noteLen` has to be longer than that to leave any hold.
        const float len = last ? noteLen * 2.2f : noteLen;
        const float hz = MidiHz(midi[i]);
        // The vibrato swings the pitch by 1.2 percent, 5.5 times a second. Multiplying by min(1,
        // 3t) brings it in over the first third of a second, so the note starts steady.
        Buffer n = Tone(len, [hz, last](float t) { return hz * (1.0f + (last ? 0.012f * std::sin(2 * PI * 5.5f * t) * std::min(1.0f, t * 3) : 0)); },
                        Swell(0.04f, len - 0.04f - 0.15f, 0.15f), Wave::SoftSaw);
        // The cutoff rises from 500 to 1900 Hz at the middle of the note and returns. The clamp
        // stops the sine from turning negative past the end, which would pull the cutoff under
        // 500.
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
    Buffer rumble = Noise(1.2f, rng);
    LowPass(rumble, [](float) { return 180.0f; });
    LowPass(rumble, [](float) { return 220.0f; });
    Scale(rumble, Swell(0.35f, 0.3f, 0.55f));
    Buffer low = Tone(1.2f, Glide(45.0f, 60.0f, 1.2f), Swell(0.3f, 0.4f, 0.5f));
    MixAt(rumble, low, 0, 0.4f);
    for (int i = 0; i < 9; ++i) {
        const float hz = rng.Range(110.0f, 260.0f);
        Buffer pop = Tone(0.09f, Glide(hz, hz * 1.8f, 0.07f), Strike(0.006f, 0.025f));
        // Pops start between 0.2 and 1 s and last 0.09 s, so they end inside the 1.2 s rumble.
        MixAt(rumble, pop, 0.2f + rng.Uniform() * 0.8f, 0.35f);
    }
    // Warm comes after the mixing so that it acts on rumble, tone and pops together.
    Warm(rumble, 1.5f);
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
    Buffer b = Noise(0.8f, rng);
    HighPass(b, 2500.0f);
    BandPass(b, Glide(5500.0f, 3500.0f, 0.8f), 0.7f);
    Scale(b, Points({{0, 0}, {0.06f, 1}, {0.25f, 0.6f}, {0.8f, 0}}));
    return Done(b, 0.6f);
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
    // A bow string let go: a low twang and the arrow's short whistle.
    Buffer b = Modal(0.35f, 150.0f, {{1.0f, 0.5f, 0.12f}, {2.02f, 0.25f, 0.08f}});
    MixAt(b, Whoosh(rng, 0.18f, 2500.0f, 1200.0f, 3.0f), 0.02f, 0.5f);
    return Done(b);
}

Buffer Drop()
{
    Rng rng(73);
    // Thud's tone falls from 121 to 55 Hz here, and darkness 0.5 puts the cutoff of its noise at
    // 1600 Hz.
    Buffer b = Thud(rng, 55.0f, 0.3f, 0.5f);
    return Done(b);
}

Buffer BodyDropChest()
{
    Rng rng(79);
    Buffer b = Thud(rng, 48.0f, 0.4f, 0.7f);
    Buffer wood = Noise(0.2f, rng);
    BandPass(wood, [](float) { return 320.0f; }, 6.0f);
    Scale(wood, Strike(0.002f, 0.05f));
    MixAt(b, wood, 0.005f, 1.5f);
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
    // About one call in fifty passes the noise at full level and the rest hold it at 0.05, which
    // breaks steady noise into separate crackles. The low pass has to come afterwards, since it
    // softens the edges of these jumps.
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
        // The ticks step down from 1500 to 1020 Hz, and the last is over at 0.26 s, just before
        // the thud.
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
    // Entries hold functions, not sound, so building this list renders nothing. The lambdas fix
    // the arguments of builders that several names share.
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
