// The sound check holds every shipped clip to the mix's goals (loudness by
// kind at the game's volumes, the music under the effects, phone-speaker
// loss, seamless loops, distinct variants, bodied interface sounds, a soft
// smoke), and it notices when a clip leaves them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

using namespace qm::test;

namespace {

const std::string SOUNDS = std::string(QM_GENERATED_ASSETS) + "/sounds";

/// A 16-bit mono WAV's samples and the bytes before them, so that a clip can be damaged and written back.
struct Clip {
    std::vector<char> header;
    std::vector<float> samples;
};

Clip Read(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(f)), {});
    Clip c;
    c.header.assign(bytes.begin(), bytes.begin() + 44); // the synthesiser writes the plain 44-byte header
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        std::int16_t v;
        std::memcpy(&v, bytes.data() + i, 2);
        c.samples.push_back(static_cast<float>(v) / 32768.0f);
    }
    return c;
}

void Write(const std::string& path, const Clip& c)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(c.header.data(), static_cast<std::streamsize>(c.header.size()));
    for (float x : c.samples) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
        f.write(reinterpret_cast<const char*>(&v), 2);
    }
}

} // namespace

TEST(SoundCheck, EveryShippedClipMeetsTheMixGoals)
{
    const ProcessResult r = RunTool("qm_soundcheck", SOUNDS + " --check");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("every goal met"), std::string::npos) << r.out;
}

TEST(SoundCheck, NamesTheClipsThatLeaveTheGoals)
{
    TempDir dir;
    std::filesystem::copy(SOUNDS, dir.Path() + "/sounds", std::filesystem::copy_options::recursive);
    const std::string d = dir.Path() + "/sounds/";

    // A droplet 12 dB louder than its kind.
    Clip water = Read(d + "water/water_1.wav");
    for (float& x : water.samples) x *= 4.0f;
    Write(d + "water/water_1.wav", water);
    // The level music faded at both ends, as loops used to be.
    Clip theme = Read(d + "theme.wav");
    const std::size_t fade = 44100 / 50;
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        theme.samples[i] *= g;
        theme.samples[theme.samples.size() - 1 - i] *= g;
    }
    Write(d + "theme.wav", theme);
    // A second coin that is a copy of the first.
    std::filesystem::copy_file(d + "coin/coin_1.wav", d + "coin/coin_2.wav", std::filesystem::copy_options::overwrite_existing);
    // Smoke as a bare, bright hiss: every other sample flipped pushes its energy to the top.
    Clip smoke = Read(d + "smoke.wav");
    for (std::size_t i = 1; i < smoke.samples.size(); i += 2) smoke.samples[i] = -smoke.samples[i];
    Write(d + "smoke.wav", smoke);

    const ProcessResult r = RunTool("qm_soundcheck", d + " --check");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    for (const char* says : {"MISSED liquid effects span", "MISSED water/water_1 peaks", "MISSED theme dips", "coin/coin_1 / coin/coin_2 are near-copies",
                             "MISSED smoke is a harsh hiss"})
        EXPECT_NE(r.out.find(says), std::string::npos) << "no '" << says << "' in\n" << r.out;
    // The undamaged stay out of it.
    EXPECT_EQ(r.out.find("MISSED menutheme"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("MISSED impact"), std::string::npos) << r.out;
}

TEST(SoundCheck, AMissingFolderIsAnErrorNotAPass)
{
    const ProcessResult r = RunTool("qm_soundcheck", "/no/such/folder --check");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("missing"), std::string::npos) << r.out;
}
