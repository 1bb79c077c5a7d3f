/*
 * Initialises the panels in two passes: first those already in the list, then those on the child
 * nodes, which are appended to it. GetPanel serves the same list by position.
 */
#include "game/ui/PanelManager.h"

#include <exception>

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
    // A panel that fails to initialise is logged and the others still are.
    auto init = [](Panel& p) {
        try {
            p.Init();
        } catch (const std::exception& e) {
            qm::Log::Error("panel manager: '", p.object().Path(), "' failed to initialise: ", e.what());
        }
    };
    // Loops over a copy, so a panel whose Init changes the list does not break the iteration.
    for (auto& p : std::vector<qm::Ref<Panel>>(panels)) {
        if (p) init(*p);
    }
    for (qm::Node* child : std::vector<qm::Node*>(node().Children())) {
        Panel* p = child->object().GetComponent<Panel>();
        // A child without a panel still takes a place, so the ones after it keep their index;
        // GetPanel gives null there.
        panels.emplace_back(p);
        if (!p) {
            qm::Log::Error("panel manager: '", child->object().Path(), "' has no panel");
            continue;
        }
        init(*p);
    }
}

Panel* PanelManager::GetPanel(int index) const
{
    return index >= 0 && index < static_cast<int>(panels.size()) ? panels[static_cast<std::size_t>(index)].Get() : nullptr;
}

void PanelManager::Describe(qm::FieldTable<PanelManager>& f) { f.Field("panels", &PanelManager::panels); }

QM_COMPONENT(PanelManager)
