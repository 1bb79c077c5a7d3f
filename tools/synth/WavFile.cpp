/*
 * Converts between float sample buffers and 16-bit PCM WAV files. The writer emits a fixed 44-byte
 * header and the samples into a sibling ".part" file, then renames it to the requested path. The
 * reader loads the whole file into memory and walks its chunks until it meets the sample data, so
 * the format chunk has to come first.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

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
        // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk
        // and 8 for the data header make 36.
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
            // Clamping first keeps the result within -32767..32767, so the narrowing to 16 bits
            // cannot wrap; 0.5 becomes 16384.
            const long s = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
            Put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
        }
        if (!f) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    // The block above has ended, so the stream is already closed when the file is renamed.
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

bool ReadWav(const std::string& path, Buffer& out, int& rate, std::string& why)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) return why = "missing", false;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(f)), {});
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
    int channels = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = u32(at + 4);
        if (at + 8 + size > bytes.size()) return why = "truncated chunk", false;
        // At least 16 body bytes are needed because the bit depth is read from the last two of
        // them.
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            channels = u16(at + 10);
            rate = static_cast<int>(u32(at + 12));
            bits = u16(at + 22);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // Both values are still 0 if no format chunk came earlier, so that case is rejected
            // here too.
            if (bits != 16 || channels < 1 || channels > 2) return why = "not 16-bit mono or stereo PCM", false;
            out.clear();
            const std::size_t frame = 2 * static_cast<std::size_t>(channels);
            // An incomplete last frame is dropped: 7 bytes of stereo give one sample.
            for (std::size_t i = 0; i + frame <= size; i += frame) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) sum += static_cast<float>(static_cast<std::int16_t>(u16(at + 8 + i + 2 * static_cast<std::size_t>(c)))) / 32768.0f;
                out.push_back(sum / static_cast<float>(channels));
            }
            return true;
        }
        // Chunks are padded to even length, so a 5-byte body advances by 14.
        at += 8 + size + (size & 1);
    }
    return why = "no data chunk", false;
}

} // namespace synth
