// qm_soundcheck DIR [--check]: measures every clip the game plays (DIR is the
// sounds/ folder the synthesiser wrote) and prints one row per clip: loudness
// in the file and at the volume the game plays it, peak, energy below 300 Hz
// and above 4 kHz, what a phone-sized speaker takes off, and for loops how
// the join sounds. Then the mix's goals, one line each. With --check the exit
// status is 1 when any goal is missed (the test suite runs it so).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Measure.h"
#include "PlayBook.h"
#include "WavFile.h"

using namespace synth;

namespace {

struct Row {
    // Points into the PlayBook table, which outlives every row.
    const Use* use = nullptr;
    // The samples stay with the row because the family and smoke goals measure them again after
    // the table is printed.
    Signal s;
    int rate = 0;
    float file = 0, play = 0, peak = 0, low = 0, high = 0, phoneLoss = 0, dip = 0, step = 0, purity = 0;
};

// Volume as a level change: 1 gives 0 dB, 0.5 about -6, 0.05 about -26. The gain must be above
// zero, or the logarithm has no finite result.
float Db(float gain) { return 20.0f * std::log10(gain); }

// Both meters read in LUFS, but they are different measures; a difference between two levels means
// something only when `whole` is the same for both.
float Level(const Signal& s, int rate, bool whole) { return whole ? Integrated(s, rate) : MomentaryMax(s, rate); }

/// How far apart two clips lie: their timbre (octave profile) and their rhythm (level envelope,
/// the top 30 dB of each), as root-mean-square differences in dB, and their pitch (the shift of the
/// spectrum's centre, in semitones); the largest of the three.
float Distance(const Row& a, const Row& b, float* timbreOut = nullptr, float* rhythmOut = nullptr, float* pitchOut = nullptr)
{
    const auto pa = OctaveProfile(a.s, a.rate), pb = OctaveProfile(b.s, b.rate);
    double t = 0;
    int n = 0;
    // Both profiles are indexed by the length of the first, so they must have the same number of
    // bands.
    for (std::size_t i = 0; i < pa.size(); ++i) {
        // A band that is weak in both clips is left out of the count as well as the sum; otherwise
        // shared near-silence would pull the average down and make clips look alike.
        if (pa[i] < -30 && pb[i] < -30) continue;
        // The floor limits what one faint band can add: -10 against -50 counts as 20 dB, not 40.
        const double d = std::max(pa[i], -30.0f) - std::max(pb[i], -30.0f);
        t += d * d;
        ++n;
    }
    const float timbre = n ? static_cast<float>(std::sqrt(t / n)) : 0.0f;
    const auto ea = Envelope(a.s, a.rate), eb = Envelope(b.s, b.rate);
    const float fa = *std::max_element(ea.begin(), ea.end()), fb = *std::max_element(eb.begin(), eb.end());
    const std::size_t len = std::max(ea.size(), eb.size());
    double r = 0;
    std::size_t counted = 0;
    for (std::size_t i = 0; i < len; ++i) {
        // Each envelope is taken relative to its own peak, so loudness alone makes no distance.
        // Past its end the shorter clip reads 60 dB under its peak, which the floor turns into
        // -30: a frame at -6 against a clip that has ended differs by 24 dB.
        const float x = std::max((i < ea.size() ? ea[i] : fa - 60) - fa, -30.0f);
        const float y = std::max((i < eb.size() ? eb[i] : fb - 60) - fb, -30.0f);
        if (x <= -30 && y <= -30) continue;
        r += double(x - y) * (x - y);
        ++counted;
    }
    const float rhythm = counted ? static_cast<float>(std::sqrt(r / static_cast<double>(counted))) : 0.0f;
    // Twelve semitones to the octave: centres at 880 and 440 Hz lie 12 apart, whichever comes
    // first. The 1 Hz floor keeps a centre of zero out of the division and the logarithm.
    const float pitch = 12.0f * std::fabs(std::log2(std::max(CentroidHz(a.s, a.rate), 1.0f) / std::max(CentroidHz(b.s, b.rate), 1.0f)));
    if (timbreOut) *timbreOut = timbre;
    if (rhythmOut) *rhythmOut = rhythm;
    if (pitchOut) *pitchOut = pitch;
    // The largest wins, so a clear difference in one respect is enough to tell two clips apart,
    // and one limit serves for dB and semitones alike.
    return std::max({timbre, rhythm, pitch});
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--check")) {
        std::fprintf(stderr, "usage: qm_soundcheck SOUNDS_DIR [--check]\n");
        // Wrong arguments give 2, which a caller can tell from the 1 of a missed goal.
        return 2;
    }
    const std::string dir = argv[1];
    const bool check = argc == 3;
    std::vector<Row> rows;
    int failures = 0;
    // Misses go through here so that each one is both printed and counted; the count alone decides
    // the closing line and the exit status.
    auto fail = [&](const std::string& what) {
        std::printf("  MISSED %s\n", what.c_str());
        ++failures;
    };
    for (const Use& u : PlayBook()) {
        Row r;
        r.use = &u;
        std::string why;
        if (!ReadWav(dir + "/" + u.path + ".wav", r.s, r.rate, why)) {
            // An unreadable clip is one miss and gets no row, so the goals below judge only the
            // clips that loaded.
            fail(u.path + ": " + why);
            continue;
        }
        const bool whole = u.loop;
        r.file = Level(r.s, r.rate, whole);
        // Only the first volume is judged: a file at -14 LUFS played at 0.5 reads about -20.
        r.play = r.file + Db(u.volumes.front());
        r.peak = PeakDb(r.s);
        r.low = BandShare(r.s, r.rate, 0, 300);
        // The upper bound lies far beyond any audio spectrum, so everything from 4 kHz up is
        // counted.
        r.high = BandShare(r.s, r.rate, 4000, 1e9f);
        // Both sides use the same meter, so the difference is the loss itself, positive when the
        // filtered clip is quieter.
        r.phoneLoss = r.file - Level(PhoneSpeaker(r.s, r.rate), r.rate, whole);
        r.purity = Purity(r.s, r.rate);
        if (u.loop) {
            r.dip = SeamDipDb(r.s, r.rate);
            r.step = SeamStep(r.s);
        }
        rows.push_back(std::move(r));
    }

    std::printf("%-32s %-9s %5s %7s %7s %6s %5s %5s %6s %6s %5s %5s\n", "clip", "kind", "vol", "LUFS", "at vol", "peak", "<300", ">4k",
                "phone", "pure", "dip", "step");
    std::printf("%-32s %-9s %5s %7s %7s %6s %5s %5s %6s %6s %5s %5s\n", "", "", "", "file", "played", "dBFS", "%", "%", "loss", "", "dB", "");
    for (const Row& r : rows) {
        std::printf("%-32s %-9s %5.2f %7.1f %7.1f %6.1f %5.0f %5.0f %6.1f %6.2f", (r.use->path + (r.use->played ? "" : " (unplayed)")).c_str(),
                    KindName(r.use->kind), static_cast<double>(r.use->volumes.front()), static_cast<double>(r.file), static_cast<double>(r.play),
                    static_cast<double>(r.peak), 100.0 * r.low, 100.0 * r.high, static_cast<double>(r.phoneLoss), static_cast<double>(r.purity));
        // The last two columns stay blank for clips that do not loop; their dip and step were
        // never measured.
        if (r.use->loop) std::printf(" %5.1f %5.2f", static_cast<double>(r.dip), static_cast<double>(r.step));
        std::printf("\n");
    }
    std::printf("(effects: loudest 400 ms; loops and music: integrated; LUFS of the mono clip as one channel; phone loss: dB lost through a 500 Hz high-pass)\n\n");

    // Searches the measured rows, unlike FindUse, so a clip that failed to load gives nullptr. The
    // pointers stay good because `rows` no longer grows.
    auto find = [&](const std::string& path) -> const Row* {
        for (const Row& r : rows)
            if (r.use->path == path) return &r;
        return nullptr;
    };
    // One buffer serves all the messages: snprintf cuts a long one to fit, and `fail` prints it
    // before the next is written. The comma after each snprintf makes the text ready before `fail`
    // reads it.
    char line[256];

    std::printf("goals:\n");
    for (const Row& r : rows)
        if (r.peak > goal::PEAK_DBFS) std::snprintf(line, sizeof line, "%s peaks at %.2f dBFS", r.use->path.c_str(), static_cast<double>(r.peak)), fail(line);

    // Quiet and Music are left out, as they are judged against each other and the effects further
    // down.
    for (Kind k : {Kind::Interface, Kind::Impact, Kind::Liquid, Kind::Jingle}) {
        float lo = 1e9f, hi = -1e9f;
        std::string loName, hiName;
        for (const Row& r : rows) {
            if (r.use->kind != k) continue;
            if (r.play < lo) lo = r.play, loName = r.use->path;
            // Two separate tests, because the first clip of a kind must set both ends. Clips at
            // -21.0 and -18.5 span 2.5 LU, within the 3 allowed.
            if (r.play > hi) hi = r.play, hiName = r.use->path;
        }
        std::printf("  %-9s effects span %.1f LU (%s %.1f .. %s %.1f)\n", KindName(k), static_cast<double>(hi - lo), loName.c_str(),
                    static_cast<double>(lo), hiName.c_str(), static_cast<double>(hi));
        if (hi - lo > goal::KIND_SPREAD_LU) std::snprintf(line, sizeof line, "%s effects span more than %.0f LU", KindName(k), static_cast<double>(goal::KIND_SPREAD_LU)), fail(line);
    }

    // The music of each scene: the home music on the home screen, the level music in play and,
    // ducked to 0.1, under the result.
    struct Scene {
        const char* name;
        const char* music;
        float volume;
    };
    for (const Scene sc : {Scene{"home", "menutheme", 1.0f}, Scene{"level", "theme", 0.6f}, Scene{"result", "theme", 0.1f}}) {
        const Row* m = find(sc.music);
        if (!m) continue;
        // Worked out from the file level, since the scene's volume may differ from the row's own:
        // a theme at -26.6 LUFS in the file reads -31.0 at 0.6 but -46.6 at 0.1.
        const float music = m->file + Db(sc.volume);
        float effects = 1e9f;
        std::string quietest;
        for (const Row& r : rows) {
            if (r.use->scene != sc.name || r.use->kind == Kind::Music || !r.use->played) continue;
            // Quiet clips have their own, smaller margin and must not become the quietest effect,
            // or they would decide the wider margin asked of the others.
            if (r.use->kind == Kind::Quiet) {
                const float over = r.play - music;
                std::printf("  %s (played at %.2f) reads %.1f LU over the %s music\n", r.use->path.c_str(), static_cast<double>(r.use->volumes.front()),
                            static_cast<double>(over), sc.name);
                if (over < goal::QUIET_OVER_MUSIC_LU) std::snprintf(line, sizeof line, "%s is not heard over the %s music", r.use->path.c_str(), sc.name), fail(line);
                continue;
            }
            if (r.play < effects) effects = r.play, quietest = r.use->path;
        }
        // No played effect was found for this scene, so there is nothing to compare the music
        // with.
        if (effects > 1e8f) continue;
        std::printf("  %s music (%s at %.1f) %.1f LUFS: %.1f LU under the quietest effect there (%s)\n", sc.name, sc.music, static_cast<double>(sc.volume),
                    static_cast<double>(music), static_cast<double>(effects - music), quietest.c_str());
        // With the quietest effect at -25 and the music at -31 the gap is 6 LU, which meets the 5
        // asked for.
        if (effects - music < goal::MUSIC_UNDER_LU) std::snprintf(line, sizeof line, "the %s music is less than %.0f LU under its effects", sc.name, static_cast<double>(goal::MUSIC_UNDER_LU)), fail(line);
    }
    for (const Row& r : rows) {
        if (r.use->kind == Kind::Quiet) {
            // Compares with each played effect of the same scene. Reading equally loud already
            // counts as a miss, and every effect it reaches adds one.
            for (const Row& o : rows)
                if (o.use->scene == r.use->scene && o.use->played && o.use->kind != Kind::Quiet && o.use->kind != Kind::Music && o.play <= r.play)
                    std::snprintf(line, sizeof line, "%s is meant to be quiet but reads over %s", r.use->path.c_str(), o.use->path.c_str()), fail(line);
        }
    }

    for (const Row& r : rows)
        if (r.use->played && r.phoneLoss > goal::PHONE_LOSS_DB)
            std::snprintf(line, sizeof line, "%s loses %.1f dB through a phone speaker", r.use->path.c_str(), static_cast<double>(r.phoneLoss)), fail(line);

    for (const Row& r : rows) {
        // Chosen by the loop flag, not by kind, so the lava loop is judged beside the music.
        if (!r.use->loop) continue;
        std::printf("  loop %s: the join dips %.1f dB, its step is %.2f of the loop's largest\n", r.use->path.c_str(), static_cast<double>(r.dip), static_cast<double>(r.step));
        if (r.dip > goal::SEAM_DIP_DB) std::snprintf(line, sizeof line, "%s dips %.1f dB at its join", r.use->path.c_str(), static_cast<double>(r.dip)), fail(line);
        if (r.step > goal::SEAM_STEP) std::snprintf(line, sizeof line, "%s clicks at its join", r.use->path.c_str()), fail(line);
    }

    // The map sorts the families by name, which keeps the report's order independent of the
    // table's.
    std::map<std::string, std::vector<const Row*>> families;
    for (const Row& r : rows)
        if (!r.use->family.empty()) families[r.use->family].push_back(&r);
    for (const auto& [name, members] : families) {
        float closest = 1e9f, timbre = 0, rhythm = 0, pitch = 0;
        std::string pair;
        // Starting j after i visits each pair once and keeps a clip from being compared with
        // itself, which would give 0. Three clips make three pairs.
        for (std::size_t i = 0; i < members.size(); ++i)
            for (std::size_t j = i + 1; j < members.size(); ++j) {
                float t = 0, r = 0, p = 0;
                const float d = Distance(*members[i], *members[j], &t, &r, &p);
                // The closest pair stands for the family; its three parts are kept with it so that
                // the report shows what the distance was made of.
                if (d < closest) closest = d, timbre = t, rhythm = r, pitch = p, pair = members[i]->use->path + " / " + members[j]->use->path;
            }
        // A family with a single loaded clip has no pair to judge.
        if (closest > 1e8f) continue;
        std::printf("  family %s: closest pair %s, %.1f apart (timbre %.1f dB, rhythm %.1f dB, pitch %.1f semitones)\n", name.c_str(), pair.c_str(),
                    static_cast<double>(closest), static_cast<double>(timbre), static_cast<double>(rhythm), static_cast<double>(pitch));
        if (closest < goal::VARIANT_DISTANCE) std::snprintf(line, sizeof line, "%s are near-copies", pair.c_str()), fail(line);
    }

    for (const Row& r : rows)
        if (r.use->kind == Kind::Interface && r.use->played) {
            std::printf("  interface %s: its strongest line carries %.0f%%\n", r.use->path.c_str(), 100.0 * r.purity);
            // Exactly half of the energy in one line still passes; only more is a miss.
            if (r.purity > goal::BODY_PURITY) std::snprintf(line, sizeof line, "%s is a bare tone", r.use->path.c_str()), fail(line);
        }

    if (const Row* smoke = find("smoke")) {
        // The band from 1 to 4 kHz enters neither figure, so the two shares need not add up to 1:
        // 0.35 above and 0.25 below meet both goals.
        const float body = BandShare(smoke->s, smoke->rate, 0, 1000);
        std::printf("  smoke: %.0f%% of its energy above 4 kHz, %.0f%% below 1 kHz\n", 100.0 * smoke->high, 100.0 * body);
        if (smoke->high > goal::SMOKE_HISS_SHARE) fail("smoke is a harsh hiss");
        if (body < goal::SMOKE_BODY_SHARE) fail("smoke has no low body");
    }

    // The second text has no placeholder, and printf ignores the spare argument.
    std::printf(failures ? "%d goal(s) missed\n" : "every goal met\n", failures);
    // Reads as (check && failures) ? 1 : 0, so the status is 1 however many goals are missed, and
    // without --check misses are only reported.
    return check && failures ? 1 : 0;
}
