// qm_synth OUTDIR: writes every sound clip of the game as a WAV below OUTDIR
// (build/assets/sounds at build time). Exit status is non-zero if any file
// could not be written.
#include <cstdio>
#include <filesystem>

#include "SoundBook.h"
#include "WavFile.h"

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
            if (!synth::WriteWav(file.string(), r.make())) {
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
