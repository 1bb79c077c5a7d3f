#pragma once
// Dragon: a fire-breathing hazard that stays where it is placed. It rests
// `waitTime` seconds, breathes fire for `fireTime` seconds, and again, for the
// whole level. Its flame is the first particle system below it; the flame's
// particles bounce off what they meet (walls and pins shield), and DragonFire
// on the flame burns the actors and swords they touch. Nothing hurts the dragon
// and it takes no part in winning or losing. A `fireTime` of 10 or more keeps
// it silent; its roar holds while the game is paused and stops when sound
// effects are switched off.
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentType.h"

class Dragon : public qm::Component {
public:
    /// A fire phase this long or longer is breathed without a sound.
    static constexpr float SILENT_FIRE_TIME = 10.0f;
    /// The flame's roar starts looping this long after its first burst.
    static constexpr float FLAME_LOOP_DELAY = 0.38f;

    /// Loops the flame's roar, if sound effects are on (a delayed call).
    void PlayFlameLoop();
    /// The flame is burning now.
    bool IsBreathing() const { return firePS && firePS->IsPlaying(); }
    /// The names this dragon plays (its four, as the template sets them).
    std::vector<std::string> AnimationNames() const { return {idleAni, startFireAni, fireAni, stopAni}; }

    static void Describe(qm::FieldTable<Dragon>& f);

    // ---- lifecycle ----
    void Awake() override;
    void Update() override;

private:
    bool Audible() const;
    /// Holds the roar while the game is paused and cuts it once sound effects are switched off.
    void KeepRoarInStep();

    float fireTime = 3;
    float waitTime = 1;
    float bounce = 0.5f;
    float dampen = 0;
    float lifetimeLoss = 0;
    qm::Ref<qm::ParticleSystem> firePS;
    qm::Ref<qm::SkeletonAnimation> ani;
    std::string stopAni, fireAni, idleAni, startFireAni;
    qm::SoundClip flameStart, flameLoop, flameOff;
    qm::Ref<qm::AudioSource> audio;
    float timer = 0;
    float waitTimer = 0;
};
