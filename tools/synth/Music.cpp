// The two music loops, written as notes on a beat grid and rendered with the
// shared instruments. Each loop folds its reverb tail back onto its start, so
// it repeats without a seam.
#include <cmath>

#include "Instruments.h"
#include "SoundBook.h"

namespace synth {
namespace {

struct Note {
    float beat, midi, beats;
};

struct ChordBar {
    float bassRoot;               ///< midi of the bass note
    std::vector<float> voicing;   ///< pad notes
};

/// Consecutive notes from a list of (midi, beats) pairs starting at `beat`; midi 0 is a rest.
std::vector<Note> Phrase(float beat, const std::vector<std::pair<float, float>>& notes)
{
    std::vector<Note> out;
    for (auto [midi, beats] : notes) {
        if (midi > 0) out.push_back({beat, midi, beats});
        beat += beats;
    }
    return out;
}

class Song {
public:
    Song(float bpm, int bars) : beat_(60.0f / bpm), bars_(bars) {}
    float At(float beat) const { return beat * beat_; }
    float Length() const { return At(4.0f * static_cast<float>(bars_)); }

    void PadBars(const std::vector<ChordBar>& chords, float gain)
    {
        for (int bar = 0; bar < bars_; ++bar) {
            const ChordBar& c = chords[static_cast<std::size_t>(bar) % chords.size()];
            // Legato: each bar's chord is still held when the next one comes in, so the harmony never
            // thins out between bars (nor where the loop joins).
            MixAt(mix_, Pad(c.voicing, At(4.0f) + 0.9f, 0.12f, 1.0f), At(4.0f * static_cast<float>(bar)), gain);
        }
    }
    void Arpeggio(const std::vector<ChordBar>& chords, int fromBar, float gain, Rng& rng)
    {
        static const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int bar = fromBar; bar < bars_; ++bar) {
            const ChordBar& c = chords[static_cast<std::size_t>(bar) % chords.size()];
            for (int i = 0; i < 8; ++i) {
                const float midi = c.voicing[static_cast<std::size_t>(order[i]) % c.voicing.size()] + 12;
                Buffer n = Pluck(0.6f, MidiHz(midi), 0.35f, rng);
                Scale(n, Swell(0.004f, 0.35f, 0.2f));
                MixAt(mix_, n, At(4.0f * static_cast<float>(bar) + 0.5f * static_cast<float>(i)), gain * (i % 2 ? 0.75f : 1.0f));
            }
        }
    }
    void BassLine(const std::vector<ChordBar>& chords, const std::vector<std::pair<float, float>>& pattern, float gain)
    {
        // pattern: (beat in the bar, semitones above the root)
        for (int bar = 0; bar < bars_; ++bar) {
            const ChordBar& c = chords[static_cast<std::size_t>(bar) % chords.size()];
            for (std::size_t i = 0; i < pattern.size(); ++i) {
                const float next = i + 1 < pattern.size() ? pattern[i + 1].first : 4.0f;
                const float len = At(next - pattern[i].first) + 0.13f; // legato: each note fades out under the next
                MixAt(mix_, Bass(MidiHz(c.bassRoot + pattern[i].second), len), At(4.0f * static_cast<float>(bar) + pattern[i].first), gain);
            }
        }
    }
    void Melody(const std::vector<Note>& notes, bool chime, float gain)
    {
        for (const Note& n : notes) {
            const float hz = MidiHz(n.midi);
            const float ring = std::max(0.5f, At(n.beats) + 0.4f);
            MixAt(mix_, chime ? Chime(hz, ring + 0.5f) : Marimba(hz, ring), At(n.beat), gain);
        }
    }
    /// `hits`: beats within a bar; `fromBar` onwards.
    template <class Make> void Drum(const std::vector<float>& hits, int fromBar, float gain, Make make)
    {
        for (int bar = fromBar; bar < bars_; ++bar) {
            for (float h : hits) MixAt(mix_, make(), At(4.0f * static_cast<float>(bar) + h), gain);
        }
    }

    Buffer Render()
    {
        Room(mix_, 0.16f, 0.7f, 1.0f);
        FoldLoop(mix_, Length());
        FinishLoop(mix_, 0.6f);
        return std::move(mix_);
    }

private:
    float beat_;
    int bars_;
    Buffer mix_;
};

Buffer HomeTheme()
{
    // Calm and warm: C – G – Am – F at 96 beats a minute, twelve bars (30 s).
    Rng rng(1001);
    Song s(96.0f, 12);
    const std::vector<ChordBar> chords = {
        {36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}};
    s.PadBars(chords, 0.4f);
    s.Arpeggio(chords, 0, 0.3f, rng);
    s.BassLine(chords, {{0, 0}, {2.5f, 7}}, 0.3f);
    s.Melody(Phrase(0, {{79, 8}, {76, 8}}), true, 0.24f); // intro: two soft bells
    s.Melody(Phrase(16, {{76, 1.5f}, {74, 0.5f}, {72, 1}, {67, 1}, {74, 1.5f}, {71, 0.5f}, {67, 2},
                         {72, 1}, {76, 1}, {81, 1.5f}, {79, 0.5f}, {77, 1}, {76, 1}, {72, 2}}),
             false, 0.6f);
    s.Melody(Phrase(32, {{79, 1}, {76, 1}, {72, 1}, {76, 1}, {74, 1.5f}, {76, 0.5f}, {74, 1}, {71, 1},
                         {72, 1.5f}, {71, 0.5f}, {69, 1}, {72, 1}, {69, 1}, {72, 1}, {74, 1}, {72, 1}}),
             false, 0.6f);
    s.Drum({0}, 0, 0.25f, [] { return Kick(0.35f); }); // from the first bar: every downbeat, the loop's join too
    Rng hats(1002);
    s.Drum({0.5f, 1.5f, 2.5f, 3.5f}, 4, 0.05f, [&hats] { return Shaker(hats); });
    return s.Render();
}

Buffer LevelTheme()
{
    // Light and adventurous: Am – F – C – G at 116 beats a minute, sixteen bars (about 33 s).
    Rng rng(2001);
    Song s(116.0f, 16);
    const std::vector<ChordBar> chords = {
        {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};
    s.PadBars(chords, 0.35f);
    s.Arpeggio(chords, 0, 0.22f, rng);
    s.BassLine(chords, {{0, 0}, {1, 0}, {1.5f, 12}, {2, 0}, {3, 7}, {3.5f, 12}}, 0.28f);
    s.Melody(Phrase(16, {{69, 0.5f}, {72, 0.5f}, {76, 1}, {74, 0.5f}, {72, 0.5f}, {74, 1},
                         {72, 1}, {69, 1}, {72, 0.5f}, {74, 0.5f}, {76, 1},
                         {79, 1}, {76, 1}, {72, 0.5f}, {74, 0.5f}, {76, 1},
                         {74, 1.5f}, {71, 0.5f}, {67, 1}, {71, 1}}),
             false, 0.5f);
    s.Melody(Phrase(32, {{76, 0.5f}, {76, 0.5f}, {81, 1}, {79, 0.5f}, {76, 0.5f}, {74, 1},
                         {72, 1}, {77, 1}, {76, 0.5f}, {74, 0.5f}, {72, 1},
                         {76, 0.5f}, {79, 0.5f}, {84, 1}, {83, 0.5f}, {79, 0.5f}, {76, 1},
                         {74, 1}, {71, 1}, {74, 1.5f}, {0, 0.5f}}),
             false, 0.5f);
    s.Melody(Phrase(48, {{76, 4}, {77, 4}, {76, 4}, {74, 4}}), true, 0.22f);
    s.Drum({0, 2}, 0, 0.3f, [] { return Kick(0.3f); });
    Rng drums(2002);
    s.Drum({1, 3}, 4, 0.18f, [&drums] { return Snare(drums); });
    s.Drum({0.5f, 1.5f, 2.5f, 3.5f}, 0, 0.06f, [&drums] { return Shaker(drums); });
    return s.Render();
}

} // namespace

std::vector<Recipe> MusicRecipes()
{
    return {{"menutheme", HomeTheme}, {"theme", LevelTheme}};
}

} // namespace synth
