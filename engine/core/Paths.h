#pragma once
// Where the game keeps the player's data: $XDG_DATA_HOME/quillmoor (or
// ~/.local/share/quillmoor), unless --data-dir names another folder; and where
// it saves pictures for the player.
#include <string>

namespace qm {

class Paths {
public:
    /// The data folder, created if missing.
    static std::string DataDir();
    static void SetDataDir(const std::string& dir);
    /// Where the game saves pictures for the player: a "Quillmoor" folder in the player's pictures
    /// folder ($XDG_PICTURES_DIR, the user-dirs setting, or ~/Pictures), created if missing.
    static std::string PicturesDir();
    static void SetPicturesDir(const std::string& dir);
};

} // namespace qm
