#pragma once
// BackGroundManager: the picture behind the scene: 0 for home, 1 to 4 for
// groups of five main levels, and each challenge mode's own. Its children are
// scenery the maps switch themselves (the tower background is the third).
//
// Every picture below it covers the cameras' view at rest, whatever the
// screen's shape: each frame a picture too small for the view is scaled up,
// the same in both directions (never stretched), from the scale it was given
// in the scene; what spills over the view is cropped.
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
    void LateUpdate() override;
    void OnDestroy() override;
    /// Scales every picture below to cover a view of `viewSize` world units centred on it.
    void Cover(qm::Vec2 viewSize);
    /// The cameras' view at rest (the rig's size that fits the screen), in world units.
    qm::Vec2 RestingView() const;
    void Set(int id);
    void Set(GameMode mode);
    void Clear() {}
    /// The picture of main level `level`: changes every five levels, cycling 1, 2, 3, 4.
    static int MainBackground(int level);

    static void Describe(qm::FieldTable<BackGroundManager>& f);

private:
    struct Authored {
        qm::Ref<qm::SpriteView> view;
        qm::Vec3 scale;
    };
    std::vector<Authored> pictures_;
};
