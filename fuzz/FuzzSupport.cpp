#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace qm::fuzz {
namespace {
struct ScratchDir {
    std::string path;
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
        else std::abort();
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
} // namespace

void Setup()
{
    static bool done = false;
    if (done) return;
    done = true;
    // Above every level: the loaders' error lines for millions of bad inputs would drown the
    // fuzzer's own report (the log still counts them).
    Log::SetConsoleLevel(static_cast<LogLevel>(static_cast<int>(LogLevel::Error) + 1));
    Resources::SetRoots({QM_SOURCE_ASSETS});
    AudioDevice::KeepClosed(); // a level built in a scene makes no sound
}

const std::string& Scratch()
{
    static ScratchDir dir;
    return dir.path;
}

} // namespace qm::fuzz
