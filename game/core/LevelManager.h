#pragma once
// LevelManager: the level catalogue. Loads a level's template under the holder
// of its mode and hands its map to the level play controller.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/core/GameMode.h"

class LevelMap;
namespace qm {
class Template;
}

class LevelManager : public qm::Component {
public:
    static LevelManager* Instance;
    std::vector<qm::Ref<qm::Node>> mapHolders;
    qm::Ref<LevelMap> selectedLevelMap;
    int currentLevel = 0;
    int currentMode = -1;
    std::array<int, 5> totalLevels{275, 70, 70, 60, 60};
    bool isInit = false;
    /// Levels loaded from files so far.
    int loadCount = 0;
    /// Why the last SetUp built nothing, in one line naming the file, the object and the field; empty after a success.
    std::string loadError;
    /// A level file to load instead of the catalogue's (fixtures, designers' work in progress).
    static std::string overridePath;

    void Awake() override;
    void OnDestroy() override;
    void Init();
    int GetTotalLevel(int mode) const;
    /// Loads (when the level or mode changed) and starts a level. False when it cannot be loaded.
    /// Loads (or reuses) and starts a level. False, with loadError set, when its file cannot be
    /// loaded or lacks what a level needs; nothing is built then.
    bool SetUp(int level, int mode);
    /// Why a loaded template cannot be played as a level, or empty.
    static std::string StructureError(const qm::Template& t);
    /// The level's file is in the catalogue (always, while a level file overrides the catalogue).
    static bool Exists(int level, GameMode mode);
    /// "Block/Level 12".
    static std::string LevelPath(int level, GameMode mode);
};
