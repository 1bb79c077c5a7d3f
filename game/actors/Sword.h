#pragma once
// Sword: a sword lying in a level. The hero picks it up by touching it and can
// then win fights and break lava walls. It falls, clanks when it lands hard,
// crushes like a rock, and burns in lava, which loses the level.
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/physics/Contact2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentType.h"

class Sword : public qm::Component {
public:
    void Burn();
    void ResetSFX() { canPlaySFX = true; }
    bool IsBurnt() const { return isDead; }

    /// A landing on the ground or a pin clanks above this impulse.
    static constexpr float CLANK_IMPULSE = 3.0f;

    static void Describe(qm::FieldTable<Sword>& f);

    // ---- lifecycle ----
    void Start() override;
    void OnContactBegin(const qm::Contact2D& c) override;


protected:
    bool canPlaySFX = true;

private:
    qm::Ref<qm::ParticleSystem> firePS;
    bool isDead = false;
    std::vector<qm::SoundClip> dropSFXs;
};
