/*
 * Saves the UILabel's authored text in Awake, so that Apply can hand it to FillLabel with the key.
 */
#include "game/localization/LocalizationText.h"

#include "engine/ui/UILabel.h"

void LocalizationText::Awake()
{
    if (auto* l = GetComponent<qm::UILabel>()) authored_ = l->text;
}

void LocalizationText::Apply() { FillLabel(*this, GetComponent<qm::UILabel>(), _id, authored_); }

QM_COMPONENT(LocalizationText)
