// qm_synth OUTDIR: writes every sound clip of the game as a WAV below OUTDIR
// (build/assets/sounds at build time). Exit status is non-zero if any file
// could not be written.
#include <cstdio>
#include <cmath>
#include <filesystem>

#include "PlayBook.h"
#include "SoundBook.h"
#include "WavFile.h"

namespace {
constexpr float CEILING = 0.84f; // -1.5 dB of full scale: no clip comes near it
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qm_synth OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    int failures = 0, written = 0;
    std::uintmax_t bytes = 0;
    for (auto list : {synth::EffectRecipes(), synth::FamilyRecipes(), synth::HazardRecipes(), synth::MusicRecipes()}) {
        for (const auto& r : list) {
            const std::filesystem::path file = out / (r.path + ".wav");
            std::error_code ec;
            std::filesystem::create_directories(file.parent_path(), ec);
            synth::Buffer clip = r.make();
            // Mastered by loudness at the volume the game plays it, so that the mix comes out right
            // at the game's own volumes.
            if (const synth::Use* use = synth::FindUse(r.path)) {
                const float target = synth::TargetLufs(*use) - 20.0f * std::log10(use->volumes.front());
                const float reached = synth::Master(clip, target, use->loop, CEILING);
                if (reached < target - 1.0f && use->kind != synth::Kind::Quiet) // quiet clips go as far as they can
                    std::printf("qm_synth: %s reaches %.1f LUFS of the %.1f it is mastered for\n", r.path.c_str(), static_cast<double>(reached),
                                static_cast<double>(target));
            } else {
                std::fprintf(stderr, "qm_synth: %s is not in the play book; it keeps its own level\n", r.path.c_str());
            }
            if (!synth::WriteWav(file.string(), clip)) {
                std::fprintf(stderr, "qm_synth: cannot write %s\n", file.string().c_str());
                ++failures;
                continue;
            }
            ++written;
            bytes += std::filesystem::file_size(file, ec);
        }
    }
    std::printf("qm_synth: %d clips, %.1f MB in %s\n", written, static_cast<double>(bytes) / 1e6, out.string().c_str());
    return failures ? 1 : 0;
}
