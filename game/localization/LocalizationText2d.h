#pragma once
// LocalizationText2d: binds the world label on its object to a vocabulary key (see BaseLocalizationUI).
#include <string>

#include "game/localization/BaseLocalizationUI.h"

class LocalizationText2d : public BaseLocalizationUI {
public:
    void Awake() override;
    void Apply() override;
    static void Describe(qm::FieldTable<LocalizationText2d>& f) { f.Base<BaseLocalizationUI>(); }

private:
    std::string authored_;
};
