#include "game/ui/PanelManager.h"
#include "engine/scene/ComponentType.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/Panel.h"

void PanelManager::Awake()
{
    for (Panel* p : object().GetComponentsInChildren<Panel>(true)) p->PostInit();
}

QM_COMPONENT(PanelManager)
