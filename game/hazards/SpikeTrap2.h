#pragma once
// SpikeTrap2: the row of spikes that guards a treasure level. Its spikes (all
// its children) sink away when the level is won and stand up again at the next
// set-up.
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"

class SpikeTrap2 : public qm::Component {
public:
    /// Every spike back up, at once.
    void Clear();
    /// Sinks the spikes (a treasure level is won).
    void Deactive();

    static constexpr float SUNK_Y = -2.0f;
    static constexpr float EASE = 0.3f;

    static void Describe(qm::FieldTable<SpikeTrap2>& f) { f.Method("Clear", &SpikeTrap2::Clear).Method("Deactive", &SpikeTrap2::Deactive); }

    void Awake() override;

private:
    qm::Routine DoSink();
    std::vector<qm::Ref<qm::Node>> spikes;
    qm::RoutineHandle sinking;
};
