#pragma once
// Level: a switch in a level. An actor, a rock, a coin, a weight — anything on
// the switch layer — that touches it fires it once: it clicks, and the doors
// and spike traps it names act a moment later.
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"

class Level : public qm::Component {
public:
    static constexpr int FIRED_LAYER = 20;   ///< dead actors and fired switches
    static constexpr int TRIGGER_LAYER = 21; ///< objects that may fire a switch

    std::vector<qm::Ref<qm::SceneObject>> objs;
    bool didActivated = false;

    void Awake() override;
    void OnTriggerEnter(qm::Collider2D& other) override;
    /// Fires the switch's objects without marking it as fired.
    void Active();

    static void Describe(qm::FieldTable<Level>& f)
    {
        f.Field("objs", &Level::objs).Method("Active", &Level::Active);
    }

private:
    qm::Routine DoActive();
    bool isDoorSwitch = false;
};
