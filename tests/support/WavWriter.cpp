/*
 * Builds a faded sine in memory, then writes a 44-byte header and the samples in one pass, with
 * the sizes taken from the sample count so that nothing is patched afterwards.
 */
#include "support/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace qm::test {

bool WriteToneWav(const std::string& path, float seconds, float hz, int rate)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const auto n = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::vector<std::int16_t> s(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Both ends ramp linearly over 0.01 s, so the clip starts at zero without a click: at t =
        // 0.005 the factor is 0.5.
        const float edge = std::min({1.0f, t / 0.01f, (seconds - t) / 0.01f});
        s[i] = static_cast<std::int16_t>(8000.0f * edge * std::sin(6.2831853f * hz * t));
    }
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes: 36 of header plus 2 per sample.
    u32(36 + n * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(n * 2);
    f.write(reinterpret_cast<const char*>(s.data()), static_cast<std::streamsize>(n * 2));
    return static_cast<bool>(f);
}

} // namespace qm::test
