#pragma once
// Bomb: a loose bomb in a level. A hard enough knock, or touching the mouth of
// a weighing chest, sets it off; the blast on the next frame kills the actors
// its rays reach, breaks walls, sweeps away coins and ore, and throws every
// other loose body away from its centre.
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/physics/Contact2D.h"
#include "engine/scene/ComponentType.h"

class Bomb : public qm::Component {
public:
    float distance = 1.0f; ///< reach of the blast, world units
    float force = 10.0f;   ///< impulse given to each pushed body
    float durable = 4.5f;  ///< impact speed that sets the bomb off

    /// Knock speed from which a landing is heard.
    static constexpr float KNOCK_SPEED = 2.0f;
    /// The blast looks along this many rays, evenly round the centre.
    static constexpr int RAYS = 36;

    /// Arms the blast: the collider goes off and the blast comes on the next frame.
    void Explode();
    /// The blast itself (run by name, one frame after Explode).
    void DelayExplode();
    void ResetSFX() { canPlaySFX = true; }
    bool IsArmed() const { return isArmed; }

    void OnContactBegin(const qm::Contact2D& c) override;

    static void Describe(qm::FieldTable<Bomb>& f);

private:
    std::vector<qm::SoundClip> clips;
    std::vector<qm::SoundClip> crashWallSFXs;
    qm::SoundClip impactSFX;
    bool canPlaySFX = true;
    bool isArmed = false;
};
