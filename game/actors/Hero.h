#pragma once
// Hero: the player's side of every level. The player never steers it: each
// frame it follows a path handed to it by the map, walks to a point, or sweeps
// two rays from its head for something worth running to (a coin, a chest, the
// princess, a sword, a lava wall), hopping when it gets stuck and animating its
// falls. Touching things wins the level, arms it, or kills it.
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/SoundClip.h"
#include "engine/physics/LayerMask.h"
#include "game/actors/Character.h"

class TreasureChest;

class Hero : public Character {
public:
    qm::Ref<qm::SkeletonAnimation> anim;
    bool isCarryingSword = false;
    /// While false the frame behaviour is suspended (the hero is busy with an action).
    bool isActive = true;
    bool isSlaying = false;
    bool isSword2 = false;
    /// Coins touched; above 15 the hero has won (reaching the princess or a chest sets 25).
    int totalCoin = 0;

    // ---- Character ----
    void Kill(qm::Vec3 pos) override;
    void Kill(Character* other) override;
    void Die(const std::string& anim) override;
    void Burn() override;
    void Die2() { Die("gethit"); }

    /// Stands still (vertical motion kept) and plays `animName` with the sword suffix.
    void Stop(const std::string& animName, bool loop);
    void Joy() { Stop("win", true); }
    void SadFace() { Stop("lose", false); }
    /// Starts following the path of `waypoint`'s children (or walking to `toPos` without one).
    void FollowPoint();
    void GoToChest(qm::Vec2 point);
    void GoToChest() {}
    bool IsStuck() const;
    /// Kneels at a chest: the key animation, then the cheer.
    void OpenChest();

    /// "" without a sword, "_sword" or "_sword2" with one.
    std::string Suffix() const;
    /// Every animation name the hero may ask its rig for.
    static std::vector<std::string> AnimationNames();

    // ---- tuning ----
    static constexpr float RUN_SPEED = 0.7f;      ///< along a path, units/s
    static constexpr float FALL_SPEED = -6.0f;    ///< a fall starts below this vertical speed
    static constexpr float LANDED_SPEED = -0.5f;  ///< and ends above this one
    static constexpr float SCAN_LENGTH = 10.0f;
    static constexpr float STUCK_DISTANCE = 0.002f;

    static void Describe(qm::FieldTable<Hero>& f);

    // Read by tests and tools.
    bool IsFalling() const { return isFalling; }
    bool HasTarget() const { return foundGold; }
    qm::Node* Target() const { return goldTransform.Get(); }
    bool IsFollowingPath() const { return followPoint; }
    int PathIndex() const { return count; }
    bool CanFindTargets() const { return canFoundGold; }
    float ScanAngle() const { return angle; }

    // ---- lifecycle ----
    void Start() override;
    void Update() override;
    void OnContactBegin(const qm::Contact2D& c) override;
    void OnTriggerEnter(qm::Collider2D& other) override;

private:
    void Play(const std::string& name, bool loop);
    void Queue(const std::string& name, bool loop);
    void SetVelocityX(float vx);
    /// Faces left when the body is right of `x`, else right.
    void FacePoint(float x);
    void StepPath(float dt);
    /// Falls; true when the rest of the frame is skipped.
    bool StepFall();
    void StepTarget(float dt);
    void StepScan(float dt);
    void StepSample(float dt);
    /// Rule 7 of the contacts: the first goal or hazard that matches.
    void TouchGoal(const qm::Contact2D& c);
    void TouchChest(const qm::Contact2D& c, bool fake);
    void TouchPrincess(const qm::Contact2D& c);
    void TouchLavaWall(const qm::Contact2D& c);
    void TouchSword(const qm::Contact2D& c);
    void BreakWall(qm::SceneObject& wall, const char* slash);
    void BurnUp();
    void Win();

    qm::Routine DoKillOther(qm::Ref<Character> other);
    qm::Routine DoDestroyWall(qm::Ref<qm::SceneObject> wall);
    qm::Routine DoKillByFakeChest(qm::Ref<qm::SceneObject> chest);
    qm::Routine DeactiveSword(qm::Ref<qm::SceneObject> sword);

    std::vector<qm::SoundClip> dieSFXs;
    qm::SoundClip poisonSFX, slashSFX, destroyDoorSFX, fakeChestSFX;
    qm::Ref<qm::SceneObject> shadow;
    std::string lastAnim;
    std::vector<qm::SoundClip> winSFXs;
    float timer = 1;
    float angle = 1.5707964f;
    bool canFoundGold = true;
    qm::LayerMask mask;
    bool foundGold = false;
    qm::Ref<qm::Node> goldTransform;
    qm::Vec2 vel;
    float jumpTimer = 1;
    bool isFalling = false;
    float deltaAngle = 0;
    qm::Vec3 lastPos;
    float idleTimer = 0.2f;
    qm::Ref<qm::Node> waypoint;
    std::vector<qm::Vec3> points;
    int count = 0;
    bool followPoint = false;
    bool first = false;
    qm::Vec2 headPos{0, 0.4f};
    qm::Vec2 toPos{0, 0};
    qm::Ref<TreasureChest> currentChest;
    float posTimer = 0.1f;
};
