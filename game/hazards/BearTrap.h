#pragma once
// BearTrap: snaps shut on the first living actor that steps into its trigger
// and kills it. Its jaws are its children 1 and 2; they close in seven frames.
// It goes off once.
#include "engine/audio/SoundClip.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"

class Character;

class BearTrap : public qm::Component {
public:
    /// Each frame a closing jaw turns this far (degrees), until it passes CLOSED.
    static constexpr float JAW_STEP = 10.0f;
    static constexpr float CLOSED = 70.0f;

    bool IsActivated() const { return isActivated; }

    static void Describe(qm::FieldTable<BearTrap>& f) { f.Field("clip", &BearTrap::clip); }

    void Start() override;
    void OnTriggerEnter(qm::Collider2D& other) override;

private:
    qm::Routine DoSnap(qm::Ref<Character> victim);

    qm::Ref<qm::Node> t1, t2;
    qm::SoundClip clip;
    bool isActivated = false;
};
