#pragma once
// Weight: a heavy block (tagged "Weight") that crushes what it lands on (the
// actors decide that from its tag) and thuds when it lands.
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/physics/Body2D.h"
#include "engine/scene/ComponentType.h"

class Weight : public qm::Component {
public:
    void ResetSFX() { canPlaySFX = true; }
    bool CanPlaySFX() const { return canPlaySFX; }

    /// A landing thuds only when the weight meets the other side faster than this, up or down.
    static constexpr float THUD_SPEED = 0.5f;

    static void Describe(qm::FieldTable<Weight>& f);

    void Awake() override { rb = GetComponent<qm::Body2D>(); }
    void OnContactBegin(const qm::Contact2D& c) override;

private:
    qm::Ref<qm::Body2D> rb;
    std::vector<qm::SoundClip> rockSFXS;
    float change = 1;
    bool canPlaySFX = true;
};
