#pragma once
// Level: a switch in a level. An actor, a rock, a coin, a weight — anything on
// the switch layer — that touches it fires it once: it clicks and sinks, and
// the doors and spike traps it names act a moment later. A switch that opens a
// door shows a door on its button.
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"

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
        f.Field("objs", &Level::objs).Field("clip", &Level::clip).Field("sprite1", &Level::sprite1).Method("Active", &Level::Active);
    }

private:
    qm::Routine DoActive();
    qm::Ref<qm::Animator> ani;
    qm::SoundClip clip;
    qm::Sprite sprite1; ///< the look of a switch that opens a door
    bool isDoorSwitch = false;
};
