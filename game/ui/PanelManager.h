#pragma once
// PanelManager: initialises every panel below it once, shown or not.
#include "engine/scene/Component.h"

class PanelManager : public qm::Component {
public:
    void Awake() override;
};
