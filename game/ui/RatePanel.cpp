#include "game/ui/RatePanel.h"

#include "engine/scene/ComponentType.h"
#include "engine/store/PrefStore.h"

RatePanel* RatePanel::Instance = nullptr;

void RatePanel::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void RatePanel::Rate()
{
    qm::Prefs::SetInt("Rate", 1);
    Close();
}

void RatePanel::Describe(qm::FieldTable<RatePanel>& f) { f.Base<Panel>().Method("Rate", &RatePanel::Rate); }

QM_COMPONENT(RatePanel)
