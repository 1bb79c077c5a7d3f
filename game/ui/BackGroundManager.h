#pragma once
// BackGroundManager: the picture behind the scene: 0 for home, 1 to 4 for
// groups of five main levels, and each challenge mode's own.
#include "engine/scene/Component.h"
#include "game/core/GameMode.h"

class BackGroundManager : public qm::Component {
public:
    static BackGroundManager* Instance;
    int current = 0;      ///< the picture shown (by number)
    int currentMode = -1; ///< the mode picture shown, or -1

    void Awake() override;
    void OnDestroy() override;
    void Set(int id);
    void Set(GameMode mode);
    /// The picture of main level `level`: changes every five levels, cycling 1, 2, 3, 4.
    static int MainBackground(int level);
};
