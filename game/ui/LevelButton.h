#pragma once
// LevelButton: one numbered level of the level picker. A locked one shows "?"
// and explains itself when pressed; the next level to play pulses.
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/core/GameMode.h"

class LevelButton : public qm::Component {
public:
    int level = 0; ///< the level's index, from 0
    GameMode mode = GameMode::Gold;
    qm::Ref<qm::UILabel> levelText;
    qm::Ref<qm::UIImage> panelImg;
    qm::Sprite lockedSprite, unlockedSprite, currentSprite;
    bool isLocked = true;
    bool isSelected = false;

    void SetUp(int level, GameMode mode, bool isSelected, bool isUnlocked);
    /// Pressed: the level starts, or a locked one says to keep playing.
    void Select();

    void Awake() override;
    void Update() override;
    static void Describe(qm::FieldTable<LevelButton>& f);

private:
    void SetScale(float s);
    qm::Ref<qm::Node> _transform;
    float a = 0;
    qm::Vec3 scaleVector{1, 1, 1};
};
