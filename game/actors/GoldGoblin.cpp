/*
 * Update drives the goblin: it scans until a ray meets gold, then runs at a speed fixed at that
 * moment and hops when it makes no headway. Contacts and triggers count coins, open chests and
 * lead to Die, which acts only once. These paths share three gates: isDead, isActive, and
 * totalCoin above EATEN_TREASURE. Kill and the fake chest reach Die after a delay, so other events
 * can come in between.
 */
#include "game/actors/GoldGoblin.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/actors/ActorSupport.h"
#include "game/actors/Princess.h"
#include "game/core/LevelMap.h"

namespace {
constexpr float SCAN_STEP = 0.15707964f;      // pi/20 a frame
constexpr float SWEEP_END = 2.3561945f;       // 3pi/4
constexpr float SWEEP_START = 1.5707964f;     // pi/2
constexpr float SWEEP_SHIFT = 0.034906585f;   // 2 degrees
constexpr float SWEEP_SHIFT_MAX = 0.34906584f; // 20 degrees
constexpr float CHEST_CRUSH_IMPULSE = 5.0f, CHEST_CRUSH_HEIGHT = 0.4f;
constexpr float ROCK_CRUSH_IMPULSE = 4.5f;
constexpr float FAKE_CHEST_DELAY = 0.4f;
constexpr int DEAD_SORTING_ORDER = -4;

bool IsGoldTag(const qm::SceneObject& o) { return o.CompareTag("BombChest") || o.CompareTag("Chest") || o.CompareTag("Coin"); }
} // namespace

std::vector<std::string> GoldGoblin::AnimationNames()
{
    return {"idle", "run", "eat", "eat_loop", "open_chest", "win", "die", "gethit_poison", "die_cold"};
}

void GoldGoblin::Play(const std::string& name, bool loop)
{
    if (anim) anim->SetAnimation(name, loop);
}

void GoldGoblin::SetVelocityX(float vx)
{
    if (rb) rb->SetVelocity({vx, rb->Velocity().y});
}

// The game mode overrides whatever canFoundGold held before. While it is false, Update skips the
// scan and chests are not opened, but coins are still eaten.
void GoldGoblin::Start()
{
    rb = GetComponent<qm::Body2D>();
    Play("idle", true);
    const GameMode mode = actors::CurrentMode();
    canFoundGold = mode == GameMode::Block || mode == GameMode::Goblin || mode == GameMode::Sword;
    if (!rb) qm::Log::Error("gold goblin '", object().Path(), "' has no rigid body: it cannot move");
}

// The death comes 0.6 s after the turn. If something else kills the goblin meanwhile, the isDead
// test in Die makes the late call do nothing.
void GoldGoblin::Kill(qm::Vec3 pos)
{
    if (isDead || !rb) return;
    actors::Face(node(), pos.x >= rb->Position().x);
    Invoke("Die2", 0.6f);
}

void GoldGoblin::BurnUp()
{
    actors::PlaySFX(SFX::smoke, 0.3f);
    if (rb) actors::PlayEffect(0, rb->Position());
    SetFire();
    Die("die");
}

void GoldGoblin::Burn() { BurnUp(); }

void GoldGoblin::Stop(const std::string& animName, bool loop)
{
    SetVelocityX(0);
    Play(animName, loop);
}

void GoldGoblin::OpenChest()
{
    jumpTimer = 1;
    Play("open_chest", false);
    if (anim) anim->AddAnimation("win", true);
    SetVelocityX(0);
}

bool GoldGoblin::IsStuck() const { return rb && qm::Distance(rb->Position(), qm::Vec2(lastPos)) < STUCK_DISTANCE; }

void GoldGoblin::Update()
{
    if (totalCoin > EATEN_TREASURE || isDead || actors::IsLevelDone() || !isActive || !rb) return;
    const float dt = qm::Time::DeltaTime();
    if (foundGold) {
        // It never gives a target up.
        if (jumpTimer <= 0 && IsStuck()) {
            // jumpTimer runs down only in the other branch, so about a second of running must pass
            // between hops. IsStuck compares with lastPos, which is sampled below roughly every
            // 0.2 s, not each frame.
            rb->AddForce({0, HOP_IMPULSE}, qm::ForceMode2D::Impulse);
            jumpTimer = 1;
        } else {
            rb->SetVelocity({vel.x, rb->Velocity().y});
            jumpTimer -= dt;
        }
    } else if (canFoundGold) {
        StepScan(dt);
    }
    if (posTimer > 0) {
        posTimer -= dt;
    } else {
        lastPos = rb->Position();
        posTimer = 0.2f;
    }
}

void GoldGoblin::StepScan(float dt)
{
    if (timer > 0) {
        timer -= dt;
        return;
    }
    timer = 0;
    // The angle is measured from straight up: pi/2 gives the direction (1, 0), which is level, and
    // 3pi/4 gives about (0.71, -0.71), slanting down. side mirrors x, so both rays share one
    // angle.
    const float s = std::sin(angle), c = std::cos(angle);
    angle += SCAN_STEP;
    const qm::Vec2 head = rb->Position() + headPos;
    for (float side : {1.0f, -1.0f}) {
        const qm::Vec2 origin = head + qm::Vec2(0.2f * side, 0);
        const qm::RaycastHit2D hit = qm::Physics2D::Raycast(origin, {s * side, c}, SCAN_LENGTH, mask);
        // What the ray hits decides: without a gold tag that side finds nothing this frame, even
        // if a coin lies behind. The right side is tried first and wins when both see gold.
        if (!hit || !IsGoldTag(hit.collider->object())) continue;
        qm::Node& target = hit.collider->node();
        foundGold = true;
        goldTransform = &target;
        const qm::Vec2 to = qm::Vec2(target.Position()) - origin;
        const float len = to.Length();
        // Only the x part of the unit vector counts, so steep targets are approached slowly: one 3
        // to the side and 4 below gives 3 / 5 * 1.3 = 0.78. At zero distance the speed is 0, which
        // avoids dividing by zero.
        vel = {len > 0 ? to.x / len * RUN_SPEED : 0.0f, 0};
        actors::Face(node(), vel.x > 0);
        Play("run", true);
        break;
    }
    if (angle >= deltaAngle + SWEEP_END) {
        // The restart uses deltaAngle before it is shifted: after the first sweep the angle
        // returns to 90 degrees, the second sweep ends at 137 and the third starts at 92. The
        // tenth shift reaches 20 degrees and wraps to 0; the 1e-6 absorbs rounding in the sum.
        angle = deltaAngle + SWEEP_START;
        deltaAngle += SWEEP_SHIFT;
        if (deltaAngle >= SWEEP_SHIFT_MAX - 1e-6f) deltaAngle = 0;
    }
}

void GoldGoblin::FaceChest(const qm::SceneObject& chest)
{
    const bool right = !(rb && rb->Position().x > chest.node().LocalPosition().x);
    actors::Face(node(), right);
}

// Each path returns true, so OnContactBegin stops after a chest. The crush test comes first, so a
// chest that falls on the goblin kills it instead of being opened, except in Tower mode.
bool GoldGoblin::TouchChest(const qm::Contact2D& c, bool fake)
{
    if (actors::IsCrushed(c, rb->Position().y, CHEST_CRUSH_IMPULSE, CHEST_CRUSH_HEIGHT) && actors::CurrentMode() != GameMode::Tower) {
        actors::FeelCrush(0.5f);
        Die("die");
        return true;
    }
    if (actors::IsLevelDone()) return true;
    qm::SceneObject& o = *c.object;
    auto* chest = o.GetComponentInParent<Princess>();
    FaceChest(o);
    isActive = false;
    if (fake) {
        jumpTimer = 1;
        SetVelocityX(0);
        Play("open_chest", false);
        if (chest && chest->isOpened) {
            Stop("idle", true);
        } else if (chest) {
            StartRoutine(DoFakeChest(chest));
            if (!chest->isDead) chest->Rescue();
        }
        return true;
    }
    // 25 is above EATEN_TREASURE, so the trigger rules stop as well. It is set even for a chest
    // found open, where the level is not lost.
    totalCoin = 25;
    if (chest && chest->isOpened) {
        Stop("idle", true);
        return true;
    }
    OpenChest();
    if (chest && !chest->isDead) {
        chest->Rescue();
        if (LevelMap* map = actors::MapOf(*this)) map->Lose();
    }
    return true;
}

void GoldGoblin::OnContactBegin(const qm::Contact2D& c)
{
    if (isDead || !isActive || !rb || !c.object) return;
    if (actors::HasTag(c, "Saw")) return Die("die");
    if (actors::HasTag(c, "ToxicCloud")) return Die("gethit_poison");
    if (actors::HasTag(c, "FrostCloud")) {
        actors::PlaySFX(SFX::ice, 1.0f);
        return Die("die_cold");
    }
    // The saw and gas tests stand above this line, so a goblin that has eaten its sixteenth coin
    // can still die of them, but no longer of lava or a rock.
    if (totalCoin > EATEN_TREASURE) return;
    if (actors::IsLava(c)) return BurnUp();
    qm::SceneObject& o = *c.object;
    if (o.CompareTag("Coin")) {
        ++totalCoin;
        o.SetActive(false);
        if (totalCoin > EATEN_TREASURE && !actors::IsLevelDone()) {
            if (qm::Random::Value() > 0.1f) actors::PlayRandomClip(winSFXs, 1.0f);
            Stop("eat", false);
            if (anim) anim->AddAnimation("eat_loop", true);
            if (LevelMap* map = actors::MapOf(*this)) {
                map->Lose();
                map->zoomInCharacter = this;
            }
        }
        return;
    }
    if (canFoundGold && o.CompareTag("BombChest") && TouchChest(c, true)) return;
    if (canFoundGold && o.CompareTag("Chest") && TouchChest(c, false)) return;
    if (o.CompareTag("Rock") || o.CompareTag("Weight") || o.CompareTag("Sword")) {
        if (actors::IsCrushed(c, rb->Position().y, ROCK_CRUSH_IMPULSE, 0.0f)) {
            actors::FeelCrush(0.5f);
            Die("die");
        }
        return;
    }
    if (o.CompareTag("Ground")) CheckGround();
}

void GoldGoblin::OnTriggerEnter(qm::Collider2D& other)
{
    if (isDead || totalCoin > EATEN_TREASURE) return;
    if (other.object().CompareTag("Saw")) {
        actors::PlaySFX(SFX::bodydropchest, 0.8f);
        Die("die");
    } else if (other.object().CompareTag("Magma")) {
        BurnUp();
    }
}

void GoldGoblin::Die(const std::string& animName)
{
    if (isDead) return;
    if (rb) actors::PlayEffect(2, rb->Position());
    if (LevelMap* map = actors::MapOf(*this)) map->Check();
    isDead = true;
    if (rb) rb->SetMass(DEAD_MASS);
    SetVelocityX(0);
    actors::SetLayer(object(), DEAD_LAYER);
    if (anim) {
        anim->sortingOrder = DEAD_SORTING_ORDER;
        // Called directly rather than through Play, because the result tells whether the rig has
        // the animation.
        if (!anim->SetAnimation(animName, false)) qm::Log::Error("gold goblin '", object().Path(), "': its rig has no \"", animName, "\"");
    }
    if (animName == "die") actors::PlayRandomClip(dieSFXs, 0.5f);
    else actors::PlayClip(poisonSFX, 0.5f);
}

qm::Routine GoldGoblin::DoFakeChest(qm::Ref<Princess> chest)
{
    co_await qm::Seconds(FAKE_CHEST_DELAY);
    // The place is read before the chest is switched off, with the goblin's own as fallback. If
    // the goblin has died during the wait, Die returns at once but the blast still plays.
    qm::Vec3 at = chest ? chest->node().Position() : node().Position();
    if (chest) chest->object().SetActive(false);
    Die("die");
    actors::PlayEffect(3, at);
    actors::PlayEffect(4, at);
    actors::PlayClip(fakeChestSFX, 0.7f);
}

void GoldGoblin::Describe(qm::FieldTable<GoldGoblin>& f)
{
    f.Base<Character>()
        .Field("anim", &GoldGoblin::anim)
        .Field("dieSFXs", &GoldGoblin::dieSFXs)
        .Field("poisonSFX", &GoldGoblin::poisonSFX)
        .Field("fakeChestSFX", &GoldGoblin::fakeChestSFX)
        .Field("winSFXs", &GoldGoblin::winSFXs)
        .Field("timer", &GoldGoblin::timer)
        .Field("mask", &GoldGoblin::mask)
        .Field("headPos", &GoldGoblin::headPos)
        .Method("Die2", &GoldGoblin::Die2);
}

QM_COMPONENT(GoldGoblin)
