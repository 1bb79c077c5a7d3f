/*
 * Makes a font of the service known to the renderer and points a label at it; the label must
 * outlive this object, which keeps a pointer to the label's font name.
 */
#include "game/localization/LocalizableLabel.h"

#include "engine/render/FontRegistry.h"
#include "engine/render/Label.h"
#include "engine/ui/UILabel.h"
#include "game/localization/Localization.h"

LocalizableLabel::LocalizableLabel(qm::UILabel& label) : font_(&label.font) {}
LocalizableLabel::LocalizableLabel(qm::Label& label) : font_(&label.font) {}

const std::string& LocalizableLabel::Register(const FontAsset& font)
{
    qm::FontRegistry& fonts = qm::FontRegistry::Shared();
    const int id = fonts.Find(font.Name);
    // An unknown name is registered, and a known one again when its file or face differs.
    if (id < 0 || fonts.Face(id).path != font.File || fonts.Face(id).index != font.Face) {
        fonts.Register(font.Name, font.File, font.Face);
    }
    return font.Name;
}

void LocalizableLabel::SetFont(const std::string& fontName)
{
    if (auto f = Localization::GetFont(fontName)) *font_ = Register(*f);
}
