#pragma once
// LocalizableLabel: lets the localization service set the font of an interface
// label (qm::UILabel) or a world label (qm::Label): the service's font becomes
// known to the renderer under its name and the label draws with it.
//   LocalizableLabel target(*messageText);
//   messageText->text = Localization::GetEntry(&target, Loc::ID::Message::ReceiveHeartText, "").Content;
#include <string>

#include "game/localization/FontAsset.h"
#include "game/localization/ILocalizedLabel.h"

namespace qm {
class Label;
class UILabel;
} // namespace qm

class LocalizableLabel : public ILocalizedLabel {
public:
    explicit LocalizableLabel(qm::UILabel& label);
    explicit LocalizableLabel(qm::Label& label);
    /// A name the service does not know leaves the font as it is.
    void SetFont(const std::string& fontName) override;

    /// Registers `font` with the renderer's font registry (once per name) and returns its name.
    static const std::string& Register(const FontAsset& font);

private:
    std::string* font_;
};
