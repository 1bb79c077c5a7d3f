#pragma once
// LocalizationImage: binds the interface image on its object to a vocabulary key of
// the Image kind, whose text is the sprite to show ("ui/title_jp"); see
// BaseLocalizationUI. A key the vocabulary lacks, or a sprite that does not
// exist, keeps the image's own sprite (the latter is logged).
#include "engine/render/Sprite.h"
#include "game/localization/BaseLocalizationUI.h"

class LocalizationImage : public BaseLocalizationUI {
public:
    void Awake() override;
    void Apply() override;
    static void Describe(qm::FieldTable<LocalizationImage>& f) { f.Base<BaseLocalizationUI>(); }

private:
    qm::Sprite authored_;
};
