#pragma once
// Goblin: the sword-carrying enemy. It walks a loop of patrol points, sweeps
// two rays for the hero, the princess or a spider, runs to the first one it
// sees and strikes it when close. Lava, saws, crushing, gas, fire and the
// hero's sword kill it (water does not); every death lets the map see whether
// the level is won.
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/SoundClip.h"
#include "engine/physics/LayerMask.h"
#include "game/actors/Character.h"

class Goblin : public Character {
public:
    /// Frame behaviour runs only while set.
    bool isActive = true;

    // ---- Character ----
    void Kill(qm::Vec3 pos) override;
    void Die(const std::string& ani) override;
    void Burn() override;

    bool IsStuck() const;
    /// Back to patrolling and scanning.
    void ResetArrow();

    /// Every animation name a goblin may ask its rig for.
    static std::vector<std::string> AnimationNames();

    static constexpr float CRUSH_IMPULSE = 2.0f;
    static constexpr float STRIKE_DX = 0.55f, STRIKE_DY = 0.3f;
    static constexpr float RUN_SPEED = 1.0f;

    static void Describe(qm::FieldTable<Goblin>& f);

    // Read by tests and tools.
    bool IsChasing() const { return foundHero; }
    qm::Node* Target() const { return heroTransform.Get(); }
    int PatrolIndex() const { return count; }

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
    void StepChase(float dt);
    void Hop(float dt, float impulse);
    void Strike(qm::Node& target);
    void Crushed();

    qm::Ref<qm::Node> waypoint;
    std::vector<qm::Vec3> points;
    std::vector<qm::SoundClip> goblinDieSFXs;
    qm::SoundClip goblinSlashSFX;
    float timer = 1;
    float angle = 1.0471976f; // pi/3: the first sweep starts 30 degrees above level
    qm::LayerMask mask;
    bool foundHero = false;
    qm::Ref<qm::Node> heroTransform;
    qm::Vec2 vel;
    bool drawSword = false;
    int count = 0;
    float idleTimer = 0;
    float jumpTimer = 0.2f;
    float posTimer = 0;
    bool first = false;
    float deltaAngle = 0;
    qm::Vec3 lastPos;
    qm::Vec2 offset{0.4f, 0};
    float delayTime = 3;
    qm::Ref<Character> killCharacter;
};
