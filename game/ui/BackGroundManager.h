#pragma once
// BackGroundManager: the picture behind the scene: 0 for home, 1 to 4 for
// groups of five main levels, and each challenge mode's own. Its children are
// scenery the maps switch themselves (the tower background is the third).
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/ComponentType.h"
#include "game/core/GameMode.h"

class BackGroundManager : public qm::Component {
public:
    static BackGroundManager* Instance;
    qm::Ref<qm::SpriteView> backGroundImg;
    std::vector<qm::Sprite> bgSprites;   ///< 0 home, 1 to 4 the main-mode groups
    std::vector<qm::Sprite> modeSprites; ///< by GameMode; an empty entry keeps the picture
    int current = 0;      ///< the picture shown (by number), or -1 for a mode picture
    int currentMode = -1; ///< the mode picture shown, or -1

    void Awake() override;
    void OnDestroy() override;
    void Set(int id);
    void Set(GameMode mode);
    void Clear() {}
    /// The picture of main level `level`: changes every five levels, cycling 1, 2, 3, 4.
    static int MainBackground(int level);

    static void Describe(qm::FieldTable<BackGroundManager>& f);
};
