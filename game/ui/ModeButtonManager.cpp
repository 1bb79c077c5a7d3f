/*
 * Gathers the mode buttons under a holder node and starts a mode's next level directly, without
 * the level picker.
 */
#include "game/ui/ModeButtonManager.h"

#include "engine/scene/SceneObject.h"
#include "game/core/Controller.h"
#include "game/core/PrefInfo.h"
#include "game/ui/ModeButton.h"

void ModeButtonManager::SetUp()
{
    // A list that is already filled is kept, so a second call does not add the same buttons again.
    if (!buttons.empty() || !holder) return;
    for (ModeButton* b : holder->object().GetComponentsInChildren<ModeButton>(true)) buttons.emplace_back(b);
}

void ModeButtonManager::OnSelected(GameMode mode)
{
    if (Controller::Instance) Controller::Instance->PlayChallenge(PrefInfo::GetTotalUnlockedLevel(mode), mode);
}

void ModeButtonManager::Describe(qm::FieldTable<ModeButtonManager>& f)
{
    f.Field("holder", &ModeButtonManager::holder).Field("buttons", &ModeButtonManager::buttons);
}

QM_COMPONENT(ModeButtonManager)
