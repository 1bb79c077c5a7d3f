#pragma once
// ArrowTrap: a crossbow on a wall that watches along its own right-hand
// direction. The first actor in its line of sight (the hero, the princess, a
// goblin or a spider) sets it off: three parallel arrows, once per level. It
// may slide back and forth between two waypoints while it waits.
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/ComponentType.h"

class ArrowTrap : public qm::Component {
public:
    /// Re-arms the trap. Nothing in the game calls it: a trap fires once per level.
    void ResetArrow() { isActive = true; }
    bool IsArmed() const { return isActive; }

    static constexpr float ARROW_FORCE = 15.0f;

    static void Describe(qm::FieldTable<ArrowTrap>& f);

    void Start() override;
    void Update() override;

private:
    qm::Routine DoDrawBow();

    qm::Vec3 position;
    qm::LayerMask mask;
    qm::Vec3 vec;
    float offset = 0.2f;
    qm::SoundClip clip;
    qm::Ref<qm::Node> waypoint;
    std::vector<qm::Vec3> wps;
    qm::Ref<qm::Node> _transform;
    float speed = 0.01f;
    bool isActive = true;
    int count = 0;
};
