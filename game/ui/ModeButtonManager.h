#pragma once
// ModeButtonManager: the row of challenge-mode buttons on the home screen.
#include <vector>

#include "engine/scene/ComponentType.h"
#include "game/core/GameMode.h"

class ModeButton;

class ModeButtonManager : public qm::Component {
public:
    qm::Ref<qm::Node> holder;
    std::vector<qm::Ref<ModeButton>> buttons;

    /// Collects the mode buttons under `holder` once.
    void SetUp();
    /// Straight into the next level of `mode`.
    void OnSelected(GameMode mode);

    void Awake() override { SetUp(); }
    static void Describe(qm::FieldTable<ModeButtonManager>& f);
};
