#include "game/ui/PanelManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/Panel.h"

PanelManager* PanelManager::Instance = nullptr;

void PanelManager::Awake() { Init(); }

void PanelManager::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void PanelManager::Init()
{
    Instance = this;
    for (auto& p : panels) {
        if (p) p->Init();
    }
    for (qm::Node* child : node().Children()) {
        Panel* p = child->object().GetComponent<Panel>();
        panels.emplace_back(p);
        if (!p) {
            qm::Log::Error("panel manager: '", child->object().Path(), "' has no panel");
            continue;
        }
        p->Init();
    }
}

Panel* PanelManager::GetPanel(int index) const
{
    return index >= 0 && index < static_cast<int>(panels.size()) ? panels[static_cast<std::size_t>(index)].Get() : nullptr;
}

QM_COMPONENT(PanelManager)
