#pragma once
// PanelManager: the parent of every panel. At start it initialises each
// panel below it once, so every panel's Instance exists before it is shown.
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

private:
    std::vector<qm::Ref<Panel>> panels;
};
