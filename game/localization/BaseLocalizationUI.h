#pragma once
// BaseLocalizationUI: a label or image bound to a vocabulary key. When it starts
// (unless `_setAtRuntime` is set, for labels whose text the code writes, or it
// already holds a value) it shows the text of `_id` in the current language, and
// it shows it again after every language switch. LocalizationText binds an
// interface label on the same object, LocalizationText2d a world label (both take
// the language's font too), LocalizationImage an image. A key the vocabulary
// lacks keeps what the label or image showed. The two labels share FillLabel.
#include <string>

#include "engine/scene/ComponentType.h"
#include "game/localization/Localization.h"

class BaseLocalizationUI : public qm::Component {
public:
    bool _setAtRuntime = false;
    std::string _id;
    bool _areadyHasValue = false;

    /// Shows the text of `_id` now (nothing when `_id` is empty).
    virtual void Apply() = 0;

    void Start() override;
    void OnDestroy() override;
    static void Describe(qm::FieldTable<BaseLocalizationUI>& f);

private:
    Localization::SwitchToken token_ = 0;
};

/// Writes the text of `id` into `label` (of type qm::UILabel or qm::Label) with the language's font;
/// `fallback` when the key is missing. Logs when there is no label.
template <class L> void FillLabel(qm::Component& self, L* label, const std::string& id, const std::string& fallback);
