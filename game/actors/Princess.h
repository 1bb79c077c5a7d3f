#pragma once
// Princess: the person the hero must reach alive. She stands in the level,
// dies from lava, crushing, saws and gas (which loses the level), and cheers
// when the hero reaches her.
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/SoundClip.h"
#include "game/actors/Character.h"

class Princess : public Character {
public:
    /// Chests only: opened already (read by the hero and the gold goblin).
    bool isOpened = false;

    /// Starts the rescue (or, for a chest, the opening) unless dead.
    void Rescue();
    void Kill(qm::Vec3 pos) override;
    void Die(const std::string& ani) override;
    void Burn() override;
    void Die2() { Die("die(red)"); }

    /// Every animation name the princess may ask her rig for.
    static std::vector<std::string> AnimationNames();

    static constexpr float CHEST_CRUSH_IMPULSE = 3.0f;
    static constexpr float ROCK_CRUSH_IMPULSE = 4.0f;

    static void Describe(qm::FieldTable<Princess>& f);

    // ---- lifecycle ----
    void Start() override;
    void OnContactBegin(const qm::Contact2D& c) override;
    void OnTriggerEnter(qm::Collider2D& other) override;

protected:
    virtual qm::Routine DoRescue();

    qm::Ref<qm::SkeletonAnimation> anim;
    qm::SoundClip hurtSFX;
    qm::SoundClip joySFX;
};
