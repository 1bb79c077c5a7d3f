#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace synth {
namespace {
void Put32(std::ofstream& f, std::uint32_t v)
{
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    f.write(b, 4);
}
void Put16(std::ofstream& f, std::uint16_t v)
{
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
} // namespace

bool WriteWav(const std::string& path, const Buffer& b)
{
    const std::string tmp = path + ".part";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        const std::uint32_t dataBytes = static_cast<std::uint32_t>(b.size() * 2);
        f.write("RIFF", 4);
        Put32(f, 36 + dataBytes);
        f.write("WAVEfmt ", 8);
        Put32(f, 16);
        Put16(f, 1); // PCM
        Put16(f, 1); // mono
        Put32(f, RATE);
        Put32(f, RATE * 2);
        Put16(f, 2);
        Put16(f, 16);
        f.write("data", 4);
        Put32(f, dataBytes);
        for (float x : b) {
            const long s = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
            Put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
        }
        if (!f) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

} // namespace synth
