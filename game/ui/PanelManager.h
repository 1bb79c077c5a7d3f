#pragma once
// PanelManager: the parent of every panel. At start it initialises each
// panel below it once, so every panel's Instance exists before it is shown.
// It carries the interface canvas of the game scene: panels are drawn over the level.
#include <vector>

#include "engine/scene/ComponentType.h"

class Panel;

class PanelManager : public qm::Component {
public:
    static PanelManager* Instance;
    void Awake() override;
    void OnDestroy() override;
    void Init();
    Panel* GetPanel(int index) const;
    static void Describe(qm::FieldTable<PanelManager>& f);

private:
    std::vector<qm::Ref<Panel>> panels;
};
