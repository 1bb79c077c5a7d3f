#pragma once
// LocalizationText: binds the interface label on its object to a vocabulary key (see BaseLocalizationUI).
#include <string>

#include "game/localization/BaseLocalizationUI.h"

class LocalizationText : public BaseLocalizationUI {
public:
    void Awake() override;
    void Apply() override;
    static void Describe(qm::FieldTable<LocalizationText>& f) { f.Base<BaseLocalizationUI>(); }

private:
    std::string authored_;
};
