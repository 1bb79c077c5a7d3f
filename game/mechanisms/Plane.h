#pragma once
// Plane: the plate at the foot of a tower. The first chest that lands in it
// presses it (its animation and sound) and every block left in the tower pops.
#include "engine/audio/SoundClip.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Animator.h"

class Plane : public qm::Component {
public:
    bool IsPressed() const { return isActive; }

    void Awake() override;
    void OnTriggerEnter(qm::Collider2D& other) override;
    static void Describe(qm::FieldTable<Plane>& f);

private:
    qm::Ref<qm::Animator> ani;
    qm::SoundClip openSFX;
    bool isActive = false;
};
