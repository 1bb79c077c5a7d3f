#pragma once
// GoblinArrow: the archer goblin. It walks its patrol points like the others
// but looks only straight left and right; what it sees it shoots at, once a
// second while it stays in line, with arrows from the rock pool. It dies as
// the goblin does.
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/SoundClip.h"
#include "engine/physics/LayerMask.h"
#include "game/actors/Character.h"

class GoblinArrow : public Character {
public:
    bool isActive = true;

    void Kill(qm::Vec3 pos) override;
    void Die(const std::string& ani) override;
    void Burn() override;
    /// Ready to look (and shoot) again; called by name a second after a shot.
    void ResetArrow();

    static std::vector<std::string> AnimationNames();

    static constexpr float CRUSH_IMPULSE = 2.0f;
    static constexpr float ARROW_FORCE = 10.0f;

    static void Describe(qm::FieldTable<GoblinArrow>& f);

    bool IsShooting() const { return foundHero; }
    int ShotsFired() const { return shots; }

    void Start() override;
    void Update() override;
    void OnContactBegin(const qm::Contact2D& c) override;
    void OnTriggerEnter(qm::Collider2D& other) override;

protected:
    qm::Ref<qm::SkeletonAnimation> anim;

private:
    void StepPatrol(float dt);
    void ShootAt(qm::Node& target);
    qm::Routine DoDrawBow();

    qm::Ref<qm::Node> waypoint;
    std::vector<qm::Vec3> points;
    std::vector<qm::SoundClip> goblinDieSFXs;
    qm::SoundClip goblinSlashSFX; // kept for the template; an archer does not slash
    float timer = 1;
    qm::LayerMask mask;
    bool foundHero = false;
    qm::Ref<qm::Node> heroTransform;
    qm::Vec2 offset{0.25f, 0};
    bool drawSword = false;
    int count = 0;
    float idleTimer = 0;
    bool first = false;
    int shots = 0;
};
