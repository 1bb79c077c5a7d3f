#pragma once
// GoldGoblin: the hero's rival for the treasure. It sweeps two rays from its
// head exactly as the hero does, runs to the first coin or chest it sees, and
// eats coins that touch it. Its sixteenth coin, or a real chest it opens, loses
// the level; a fake chest blows it up. Killing it first (a weight, a saw, lava,
// gas, a rock) is the player's task. It only looks for gold in the main, block
// and sword modes; elsewhere it stands and eats what falls on it.
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/SoundClip.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Routine.h"
#include "game/actors/Character.h"

class Princess;

class GoldGoblin : public Character {
public:
    qm::Ref<qm::SkeletonAnimation> anim;
    /// Coins eaten; above 15 it has eaten the treasure (opening a real chest sets 25).
    int totalCoin = 0;
    /// While false the frame behaviour and the contact rules are suspended.
    bool isActive = true;

    // ---- Character ----
    void Kill(qm::Vec3 pos) override;
    void Die(const std::string& anim) override;
    void Burn() override;
    void Die2() { Die("die"); }

    /// Stands still (vertical motion kept) and plays `animName`.
    void Stop(const std::string& animName, bool loop);
    void OpenChest();
    void SadFace() {}
    bool IsStuck() const;

    /// Every animation name the gold goblin asks its rig for.
    static std::vector<std::string> AnimationNames();

    static constexpr int EATEN_TREASURE = 15;  ///< more coins than this lose the level
    static constexpr float RUN_SPEED = 1.3f;    ///< times the x of the unit vector to the target
    static constexpr float HOP_IMPULSE = 8.0f;
    static constexpr float STUCK_DISTANCE = 0.15f;
    static constexpr float SCAN_LENGTH = 10.0f;

    static void Describe(qm::FieldTable<GoldGoblin>& f);

    // Read by tests and tools.
    bool HasTarget() const { return foundGold; }
    qm::Node* Target() const { return goldTransform.Get(); }
    bool CanFindTargets() const { return canFoundGold; }

    // ---- lifecycle ----
    void Start() override;
    void Update() override;
    void OnContactBegin(const qm::Contact2D& c) override;
    void OnTriggerEnter(qm::Collider2D& other) override;

private:
    void Play(const std::string& name, bool loop);
    void SetVelocityX(float vx);
    void StepScan(float dt);
    void BurnUp();
    /// Faces the chest: scale x +1 when the goblin is right of it.
    void FaceChest(const qm::SceneObject& chest);
    bool TouchChest(const qm::Contact2D& c, bool fake);
    qm::Routine DoFakeChest(qm::Ref<Princess> chest);

    std::vector<qm::SoundClip> dieSFXs;
    qm::SoundClip poisonSFX, fakeChestSFX;
    std::vector<qm::SoundClip> winSFXs;
    float timer = 1;
    float angle = 1.5707964f;
    bool canFoundGold = true;
    qm::LayerMask mask;
    bool foundGold = false;
    qm::Ref<qm::Node> goldTransform;
    qm::Vec2 vel;
    float jumpTimer = 1;
    float deltaAngle = 0;
    qm::Vec3 lastPos;
    qm::Vec2 headPos{0, 0.1f};
    float posTimer = 0.1f;
};
