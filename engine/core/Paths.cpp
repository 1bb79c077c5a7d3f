#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace qm {
namespace {
std::string& Override()
{
    static std::string dir;
    return dir;
}
} // namespace

void Paths::SetDataDir(const std::string& dir) { Override() = dir; }

std::string Paths::DataDir()
{
    std::filesystem::path dir;
    if (!Override().empty()) {
        dir = Override();
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = std::filesystem::path(xdg) / "quillmoor";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::filesystem::path(home) / ".local" / "share" / "quillmoor";
    } else {
        dir = std::filesystem::current_path() / "quillmoor-data";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

} // namespace qm
