#pragma once
// MetaballParticleClass: the component on every liquid droplet. Its collider is
// tagged "Metaball_liquid"; `isMagma` tells lava from water for everything the
// droplet touches. It carries the rules of liquid contact: water meeting lava
// hardens to rock, lava melts coins, and landings make (throttled) splashes and
// sizzles. Droplets live in the pools and are lent out by emitters.
#include <string>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace qm {
class Body2D;
class CircleCollider2D;
class SpriteView;
class TrailView;
} // namespace qm

class Dropwell_Spawner;

class MetaballParticleClass : public qm::Component {
public:
    qm::Ref<qm::SceneObject> MObject; ///< shown and hidden by Active (the droplet itself when unset)
    float LifeTime = 0;
    qm::Ref<Dropwell_Spawner> SpawnerParent;
    bool separatedRock = false; ///< kept for layouts; the emitter's flag is the one that counts
    bool witinTarget = false;
    qm::Vec2 Velocity_Limiter_X{-300, 300};
    qm::Vec2 Velocity_Limiter_Y{-300, 300};
    bool BlendingColor = false;
    bool isMagma = false;
    qm::Ref<qm::SpriteView> lightSR; ///< the glow of a lava droplet
    qm::Ref<qm::SceneObject> waterObj;

    // Landings and melted coins counted across every droplet, so that only some make a sound.
    static int WATER_COUNT, LAVA_COUNT, COIN_COUNT;

    /// In play. Setting it shows or hides the droplet, clears its trail and its turning; taking
    /// it out of play stops it and tells its emitter.
    bool Active() const { return _active; }
    void SetActive(bool v);
    /// Turns the droplet to rock after `time` seconds, unless it leaves play first.
    void BecomeRock(float time);
    void DoRock();
    /// Shows or hides the decorations for the graphics setting.
    void OnChanged();
    /// Hardening already (it ignores every contact).
    bool IsTurning() const { return isRock; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnContactBegin(const qm::Contact2D& c) override;

    qm::Body2D* Body();
    qm::TrailView* Trail();

    static void Describe(qm::FieldTable<MetaballParticleClass>& f);

private:
    std::string magmaPsTemplate;
    qm::Ref<qm::SceneObject> magmaPS;
    std::string waterPsTemplate;
    qm::Ref<qm::SceneObject> waterPS;
    bool _active = false;
    float delta = 0;
    qm::Ref<qm::Body2D> rb;
    qm::Ref<qm::CircleCollider2D> cc;
    qm::Ref<qm::TrailView> tr;
    qm::Ref<qm::SpriteView> sr;
    float wakeUpTime = 0;
    qm::Rgba c = qm::Rgba::White();
    bool isRock = false;
    bool ScaleDownIsPerforming = false;
    bool cached_ = false;
};
