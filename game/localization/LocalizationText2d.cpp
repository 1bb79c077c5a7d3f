/*
 * Saves the world Label's authored text in Awake, so that Apply can hand it to FillLabel with the
 * key.
 */
#include "game/localization/LocalizationText2d.h"

#include "engine/render/Label.h"

void LocalizationText2d::Awake()
{
    if (auto* l = GetComponent<qm::Label>()) authored_ = l->text;
}

void LocalizationText2d::Apply() { FillLabel(*this, GetComponent<qm::Label>(), _id, authored_); }

QM_COMPONENT(LocalizationText2d)
