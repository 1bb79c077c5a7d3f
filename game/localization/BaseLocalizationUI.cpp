/*
 * Fills localized labels at start and again on a language switch. Start applies the text unless a
 * flag holds it back, then subscribes; OnDestroy gives the token back. FillLabel asks Localization
 * for the entry, which sets the label's font on the way and returns the text to write.
 */
#include "game/localization/BaseLocalizationUI.h"

#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "game/localization/LocalizableLabel.h"

template <class L> void FillLabel(qm::Component& self, L* label, const std::string& id, const std::string& fallback)
{
    if (id.empty()) return;
    if (!label) {
        qm::Log::Error("localized label '", self.object().Path(), "' has no label to fill");
        return;
    }
    LocalizableLabel target(*label);
    label->text = Localization::GetEntry(&target, id, fallback).Content;
}

// The template's body is visible only here, so another label type needs its own line or fails to
// link.
template void FillLabel<qm::UILabel>(qm::Component&, qm::UILabel*, const std::string&, const std::string&);
template void FillLabel<qm::Label>(qm::Component&, qm::Label*, const std::string&, const std::string&);

void BaseLocalizationUI::Start()
{
    if (!_setAtRuntime && !_areadyHasValue) Apply();
    qm::Ref<BaseLocalizationUI> self(this);
    token_ = Localization::AddOnSwitchLanguageDelegate([self] {
        if (BaseLocalizationUI* s = self.Get()) s->Apply();
    });
}

// Token 0, kept if Start never ran, matches no subscriber.
void BaseLocalizationUI::OnDestroy() { Localization::RemoveOnSwitchLanguageDelegate(token_); }

void BaseLocalizationUI::Describe(qm::FieldTable<BaseLocalizationUI>& f)
{
    f.Field("_setAtRuntime", &BaseLocalizationUI::_setAtRuntime)
        .Field("_id", &BaseLocalizationUI::_id)
        .Field("_areadyHasValue", &BaseLocalizationUI::_areadyHasValue);
}
