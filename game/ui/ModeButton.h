#pragma once
// ModeButton: one challenge mode on the home screen. Shows how many of its open
// levels are done (03/10) and pulses a notice while some wait; a locked mode shows
// the main level that opens it. Pressing it opens the mode's level picker.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/core/GameMode.h"
#include "game/localization/Localization.h"

class ModeButton : public qm::Component {
public:
    GameMode mode = GameMode::Gold;
    qm::Ref<qm::UILabel> text;
    qm::Ref<qm::UIImage> img;
    std::vector<qm::Sprite> iconSprites, disableSprites; ///< index mode − 1
    qm::Ref<qm::SceneObject> notiObj;
    qm::Ref<qm::UIImage> notiImg;
    qm::Sprite noticeSprite, markDoneSprite;

    /// Refreshes the picture, the progress text and the notice.
    void Refresh();
    void OnSelected();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Describe(qm::FieldTable<ModeButton>& f);

private:
    float angle_ = 0;
    Localization::SwitchToken languageToken_ = 0; ///< while shown: a language switch re-texts the button
};
