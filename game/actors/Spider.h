#pragma once
// Spider: a biting enemy on the goblin's pattern. It walks its patrol points,
// sweeps two rays for the hero or the princess, runs to what it sees and bites
// it, and stops for good after its first bite. Toxic gas does not harm it;
// lava, saws, frost, fire and a heavy enough fall of rock do.
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/SoundClip.h"
#include "engine/physics/LayerMask.h"
#include "game/actors/Character.h"

class Spider : public Character {
public:
    bool isActive = true;

    // ---- Character ----
    /// Turns to `pos` and dies 0.6 s later.
    void Kill(qm::Vec3 pos) override;
    void Die(const std::string& ani) override;
    void Burn() override;
    void Die2() { Die("die"); }

    static std::vector<std::string> AnimationNames();

    static constexpr float CRUSH_IMPULSE = 4.0f;
    static constexpr float BITE_DISTANCE = 0.6f, BITE_DY = 0.3f;

    static void Describe(qm::FieldTable<Spider>& f);

    bool IsChasing() const { return foundHero; }
    bool HasBitten() const { return drawSword; }
    qm::Node* Target() const { return heroTransform.Get(); }

    // ---- lifecycle ----
    void Start() override;
    void Update() override;
    void OnContactBegin(const qm::Contact2D& c) override;
    void OnTriggerEnter(qm::Collider2D& other) override;

protected:
    qm::Ref<qm::SkeletonAnimation> anim;

private:
    void StepPatrol(float dt);
    void StepScan(float dt);
    void StepChase();
    void Bite(qm::Node& target);

    qm::Ref<qm::Node> waypoint;
    std::vector<qm::Vec3> points;
    std::vector<qm::SoundClip> goblinDieSFXs;
    qm::SoundClip goblinSlashSFX;
    float timer = 1;
    float angle = 1.5707964f; // pi/2: the first sweep starts level
    qm::LayerMask mask;
    bool foundHero = false;
    qm::Ref<qm::Node> heroTransform;
    qm::Vec2 vel;
    qm::Vec2 offset{0.25f, 0};
    bool drawSword = false;
    int count = 0;
    float idleTimer = 0;
    bool first = false;
    float deltaAngle = 0;
};
