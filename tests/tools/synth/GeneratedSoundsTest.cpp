// Listen-free checks of the synthesised clips in the build's generated assets:
// every clip the game names exists as a mono 16-bit WAV of a sensible length,
// never clips, carries no DC offset, and an effect starts and ends in silence
// (a loop runs on through its join instead: the sound check measures that
// join, and every clip's loudness, against the mix's goals).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class Kind { Effect, Loop };

struct Clip {
    std::string path; // below sounds/, without ".wav"
    float minSeconds, maxSeconds;
    Kind kind = Kind::Effect;
};

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<float> samples;
};

bool ReadWav(const std::string& file, Wav& w, std::string& why)
{
    std::ifstream f(file, std::ios::binary);
    if (!f) return why = "missing", false;
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), {});
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    auto u16 = [&](std::size_t at) {
        std::uint16_t v = 0;
        std::memcpy(&v, bytes.data() + at, 2);
        return v;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return why = "not a RIFF/WAVE file", false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = u32(at + 4);
        if (at + 8 + size > bytes.size()) return why = "truncated chunk", false;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            w.channels = u16(at + 10);
            w.rate = static_cast<int>(u32(at + 12));
            w.bits = u16(at + 22);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (w.bits != 16) return why = "not 16-bit", false;
            for (std::size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(at + 8 + i))) / 32768.0f);
            return true;
        }
        at += 8 + size + (size & 1);
    }
    return why = "no data chunk", false;
}

float Peak(const std::vector<float>& s, std::size_t from, std::size_t to)
{
    float p = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

float Rms(const std::vector<float>& s, std::size_t from, std::size_t to)
{
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i, ++n) sum += double(s[i]) * s[i];
    return n ? static_cast<float>(std::sqrt(sum / double(n))) : 0.0f;
}

std::vector<Clip> AllClips()
{
    std::vector<Clip> c;
    // The game's named effects (theme and menutheme are the music loops).
    for (const char* name : {"clickSFX", "popUpOpen", "popUpClose", "backhome", "nextLevel", "openGame", "restart", "endgame",
                             "endgamefail", "firework", "clap", "purchase", "win1", "win2", "lose1", "lose2", "pinBlock",
                             "lavaAppear", "dragpin", "smoke", "slice", "drop", "bodydropchest", "switchpad", "ice", "trap"})
        c.push_back({name, 0.05f, 2.5f});
    c.push_back({"theme", 20, 40, Kind::Loop});
    c.push_back({"menutheme", 20, 40, Kind::Loop});
    auto family = [&c](const std::string& f, int n, float lo, float hi) {
        for (int i = 1; i <= n; ++i) c.push_back({f + "/" + f + "_" + std::to_string(i), lo, hi});
    };
    family("win", 3, 1.0f, 3.5f);
    family("lose", 3, 1.0f, 3.5f);
    family("coin", 3, 0.15f, 1.0f);
    family("coin_destroyed", 2, 0.15f, 1.0f);
    family("water", 4, 0.08f, 0.6f); // droplets are heard by the dozen: they must stay short
    family("lava", 3, 0.15f, 1.0f);
    family("kill", 3, 0.2f, 1.0f);
    c.push_back({"lava/lava_loop", 2, 10, Kind::Loop});
    c.push_back({"dragon/flame_start", 0.3f, 1.2f});
    c.push_back({"dragon/flame_off", 0.3f, 1.2f});
    c.push_back({"dragon/flame_loop", 1, 6, Kind::Loop});
    return c;
}

void PrintTo(const Clip& c, std::ostream* os) { *os << c.path; }

class GeneratedSound : public testing::TestWithParam<Clip> {};

TEST_P(GeneratedSound, IsAShortCleanMonoClipThatStartsAndEndsInSilence)
{
    const Clip& clip = GetParam();
    Wav w;
    std::string why;
    ASSERT_TRUE(ReadWav(std::string(QM_GENERATED_ASSETS) + "/sounds/" + clip.path + ".wav", w, why)) << clip.path << ": " << why;
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 44100) << "made at the device's rate, so that no clip is resampled when it loads";
    const auto& s = w.samples;
    const float seconds = static_cast<float>(s.size()) / static_cast<float>(w.rate);
    EXPECT_GE(seconds, clip.minSeconds);
    EXPECT_LE(seconds, clip.maxSeconds);
    ASSERT_GT(s.size(), static_cast<std::size_t>(w.rate / 10)) << "shorter than the checks below need";

    const float peak = Peak(s, 0, s.size());
    EXPECT_LT(peak, 0.95f) << "too close to full scale";
    EXPECT_GT(peak, 0.05f) << "next to silent";
    double mean = 0;
    for (float x : s) mean += x;
    EXPECT_LT(std::fabs(mean / double(s.size())), 0.01) << "DC offset";

    const std::size_t ms = static_cast<std::size_t>(w.rate / 1000);
    if (clip.kind == Kind::Effect) {
        // No jump at either end: the first and last millisecond stay near zero.
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
        EXPECT_LT(Peak(s, 0, ms), 0.2f * peak) << "starts abruptly";
        EXPECT_LT(Peak(s, s.size() - ms, s.size()), 0.2f * peak) << "ends abruptly";
        // The sound has died away by itself before the file ends, rather than being cut off.
        EXPECT_LT(Rms(s, s.size() - 50 * ms, s.size()), 0.01f) << "tail cut off";
    } else {
        // A loop keeps playing all through: no second of it falls silent.
        for (std::size_t at = 0; at + 1000 * ms <= s.size(); at += 1000 * ms)
            EXPECT_GT(Rms(s, at, at + 1000 * ms), 0.02f) << "silent second at " << at / (1000 * ms) << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, GeneratedSound, testing::ValuesIn(AllClips()), [](const testing::TestParamInfo<Clip>& i) {
    std::string n = i.param.path;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

} // namespace
