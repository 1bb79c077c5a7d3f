/*
 * Works out the data and pictures folders anew on each call and tries to create them. A folder set
 * by the program wins, then come the environment variables, then a default below the home folder,
 * and last the current folder. Only the two overrides are remembered, so a change to one counts
 * from the next call.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qm {
namespace {
std::string& Override()
{
    static std::string dir;
    return dir;
}
std::string& PicturesOverride()
{
    static std::string dir;
    return dir;
}

/// XDG_PICTURES_DIR from the user-dirs file ("$HOME/Pictures" with $HOME expanded), or "".
std::string UserDirsPictures(const std::string& home)
{
    std::filesystem::path config;
    // A variable that is set but empty counts as unset, here and in the lookups below.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) config = xdg;
    else config = std::filesystem::path(home) / ".config";
    std::ifstream in(config / "user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=";
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 matches at the start of the line alone, so commented-out settings
        // are passed over.
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // "$HOME" is five characters long: with home /home/a, "$HOME/Pics" becomes /home/a/Pics.
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        // A relative or empty value is not accepted, and the search goes on with the next line.
        if (!v.empty() && v.front() == '/') return v;
    }
    return {};
}
} // namespace

void Paths::SetPicturesDir(const std::string& dir) { PicturesOverride() = dir; }

std::string Paths::PicturesDir()
{
    std::filesystem::path dir;
    const char* homeEnv = std::getenv("HOME");
    const std::string home = homeEnv ? homeEnv : "";
    if (!PicturesOverride().empty()) {
        // An override is taken as it is; the game's own subfolder is added to the other choices.
        dir = PicturesOverride();
    } else {
        std::filesystem::path base;
        if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) base = xdg;
        else if (!home.empty()) {
            const std::string fromFile = UserDirsPictures(home);
            base = fromFile.empty() ? std::filesystem::path(home) / "Pictures" : std::filesystem::path(fromFile);
        } else {
            base = std::filesystem::current_path();
        }
        dir = base / "Quillmoor";
    }
    std::error_code ec;
    // With an error_code this does not throw on a file system error: the path is returned even if
    // the folder could not be made.
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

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
