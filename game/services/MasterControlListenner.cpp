/*
 * Passes a link on to MasterControl, or drops it while no instance exists.
 */
#include "game/services/MasterControlListenner.h"

#include "game/services/MasterControl.h"

void MasterControlListenner::OpenURL(const std::string& link)
{
    if (MasterControl::Instance) MasterControl::Instance->OpenURL(link);
}

QM_COMPONENT(MasterControlListenner)
