#pragma once
// Where the game keeps the player's data: $XDG_DATA_HOME/quillmoor (or
// ~/.local/share/quillmoor), unless --data-dir names another folder.
#include <string>

namespace qm {

class Paths {
public:
    /// The data folder, created if missing.
    static std::string DataDir();
    static void SetDataDir(const std::string& dir);
};

} // namespace qm
