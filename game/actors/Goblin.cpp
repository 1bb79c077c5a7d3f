/*
 * Runs the goblin as a small state machine in which foundHero chooses between patrolling with a
 * scan and chasing. Start caches the body and the patrol points; each Update then steps one mode
 * and now and then samples the position that IsStuck compares with. StepScan picks a target, and
 * StepChase runs at it until it strikes or finds it out of reach; both ways lead through
 * ResetArrow back to the patrol. Contacts, triggers, fire and other actors' attacks end in Die,
 * whose isDead flag stops Update and turns later deaths into no-ops.
 */
#include "game/actors/Goblin.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/actors/ActorSupport.h"
#include "game/actors/EnemyKit.h"
#include "game/actors/Hero.h"
#include "game/audio/SoundManager.h"
#include "game/core/LevelMap.h"

using namespace enemies;

std::vector<std::string> Goblin::AnimationNames() { return {"idle", "idle_run", "sword", "die", "die_poisongas", "die_cold"}; }

void Goblin::Start()
{
    rb = GetComponent<qm::Body2D>();
    Play(anim.Get(), "idle", true);
    // Without a waypoint the points stay empty: Update then skips the patrol but still scans.
    if (waypoint) {
        points = PatrolPoints(waypoint.Get());
        count = 0;
        first = true;
    }
    if (!rb) qm::Log::Error("goblin '", object().Path(), "' has no rigid body: it cannot move");
}

// Measures the distance from the last sample, which Update renews about every 0.2 s. A goblin
// walking freely at 0.7 covers about 0.14 in that time, so the answer depends on the sample's age
// as well as on the speed.
bool Goblin::IsStuck() const { return rb && qm::Distance(rb->Position(), qm::Vec2(lastPos)) < 0.1f; }

// heroTransform is kept on purpose of the scan: StepScan skips the node it holds, so the last
// target is passed over until another one replaces it.
void Goblin::ResetArrow()
{
    foundHero = false;
    isActive = true;
    drawSword = false;
}

void Goblin::Update()
{
    if (isDead || !isActive || !rb) return;
    const float dt = qm::Time::DeltaTime();
    if (!foundHero) {
        if (waypoint && !points.empty()) StepPatrol(dt);
        StepScan(dt);
    } else {
        StepChase(dt);
    }
    if (posTimer > 0) {
        posTimer -= dt;
    } else {
        lastPos = rb->Position();
        posTimer = 0.2f;
    }
}

// Jumps only when jumpTimer has run out and the body is stuck, then waits a second before the next
// try. Patrol passes an impulse of 3, the chase 7.
void Goblin::Hop(float dt, float impulse)
{
    if (jumpTimer > 0) {
        jumpTimer -= dt;
    } else if (IsStuck()) {
        rb->AddForce({0, impulse}, qm::ForceMode2D::Impulse);
        jumpTimer = 1;
    } else {
        jumpTimer -= dt;
    }
}

// Inside the class this member hides enemies::StepPatrol, so the plain call in Update gets this
// version, with its own tolerance, hops and delayTime.
void Goblin::StepPatrol(float dt)
{
    if (idleTimer > 0) {
        idleTimer -= dt;
        return;
    }
    if (count >= static_cast<int>(points.size())) count = 0;
    const qm::Vec3 point = points[static_cast<std::size_t>(count)];
    const float x = rb->Position().x;
    // Only x counts, so a point above or below the path can still be reached. With the point at
    // 2.0, a goblin at 1.85 has arrived; of three points, index 2 is followed by 0.
    if (std::fabs(x - point.x) < 0.2f) {
        count = (count + 1) % static_cast<int>(points.size());
        SetVelocityX(rb.Get(), 0);
        Play(anim.Get(), "idle", true);
        first = true;
        idleTimer = delayTime;
        return;
    }
    // Facing and animation are set once per leg, which keeps the run from restarting on every
    // frame.
    if (first) {
        first = false;
        actors::Face(node(), !(x > point.x)); // the art faces left
        Play(anim.Get(), "idle_run", true);
    }
    Hop(dt, 3);
    SetVelocityX(rb.Get(), x > point.x ? -WALK_SPEED : WALK_SPEED);
}

void Goblin::StepScan(float dt)
{
    if (timer > 0) {
        timer -= dt;
        return;
    }
    timer = 0;
    // The angle is measured from straight up. At pi/3 the rays point along (0.87, 0.5) and (-0.87,
    // 0.5), 30 degrees above level; one SCAN_STEP later they are 9 degrees lower.
    const float s = std::sin(angle), c = std::cos(angle);
    angle += SCAN_STEP;
    for (float side : {1.0f, -1.0f}) {
        // Overwritten for each side, so only the y of the configured offset takes effect.
        offset.x = 0.25f * side;
        const qm::Vec2 origin = rb->Position() + offset;
        const qm::RaycastHit2D hit = Look(origin, {s * side, c}, mask);
        if (!hit) continue;
        qm::Node& target = hit.collider->node();
        qm::SceneObject& o = target.object();
        if (heroTransform && heroTransform.Get() == &target) continue;
        if (!o.CompareTag("Hero") && !o.CompareTag("Spider") && !o.CompareTag("Princess")) continue;
        Character* actor = ActorOf(target);
        if (!actor || actor->isDead) continue;
        qm::Log::Info("goblin '", object().name, "' sees ", o.tag);
        foundHero = true;
        // The timer stands still during the chase, so this pause is spent once the goblin is back
        // on patrol.
        timer = 0.2f;
        heroTransform = &target;
        const qm::Vec2 to = qm::Vec2(target.Position()) - rb->Position();
        const float len = to.Length();
        vel = {len > 0 ? to.x / len : 0.0f, 0};
        actors::Face(node(), vel.x > 0);
        Play(anim.Get(), "idle_run", true);
        break;
    }
    AdvanceSweep(angle, deltaAngle);
}

void Goblin::StepChase(float dt)
{
    if (!heroTransform) {
        ResetArrow();
        return;
    }
    Hop(dt, 7);
    const qm::Vec2 pos = rb->Position();
    const qm::Vec3 target = heroTransform->Position();
    // Carries over the vertical speed, so that running does not cancel a fall or a hop.
    vel.y = rb->Velocity().y;
    vel.x = pos.x <= target.x ? RUN_SPEED : -RUN_SPEED;
    actors::Face(node(), vel.x > 0);
    rb->SetVelocity(vel);
    const float dx = std::fabs(pos.x - target.x), dy = std::fabs(pos.y - target.y);
    // A target 0.5 to the side and 0.2 higher is struck; at 0.5 higher the goblin keeps running.
    if (dy < STRIKE_DY && dx < STRIKE_DX && !drawSword) {
        Strike(*heroTransform);
        return;
    }
    if (dx < 0.2f && dy > 1.0f) {
        // Straight above or below: out of reach.
        Play(anim.Get(), "idle", true);
        SetVelocityX(rb.Get(), 0);
        vel.x = 0;
        // Clearing the target first lets a later scan find the same actor again, unlike after a
        // strike.
        heroTransform.Reset();
        ResetArrow();
    }
}

void Goblin::Strike(qm::Node& target)
{
    SetVelocityX(rb.Get(), 0);
    Character* actor = ActorOf(target);
    // Remembered so that Die can cancel the victim's pending calls.
    killCharacter = actor;
    qm::Log::Info("KILLLLLLLLLLLLLLLLLLL: ", target.object().name);
    auto* hero = dynamic_cast<Hero*>(actor);
    const bool armedHero = hero && hero->isCarryingSword;
    if (!armedHero && goblinSlashSFX && SoundManager::Instance) SoundManager::Instance->PlaySFX(goblinSlashSFX, 1, 0.5f);
    if (hero) {
        if (armedHero) {
            Play(anim.Get(), "idle", true);
        } else {
            Play(anim.Get(), "sword", false);
            Queue(anim.Get(), "idle", true);
        }
        // The hero gets the attacker itself and settles the fight in its own Kill; other actors
        // take the overload with a position. Should the goblin die in this call, ResetArrow still
        // runs, but isDead keeps Update idle.
        hero->Kill(this);
    } else {
        Play(anim.Get(), "sword", false);
        Queue(anim.Get(), "idle", true);
        if (actor) actor->Kill(qm::Vec3(rb->Position()));
    }
    // Back to the patrol at once; the actor just struck is not chased again.
    ResetArrow();
}

void Goblin::Kill(qm::Vec3) { Die("die"); }

void Goblin::Burn()
{
    actors::PlaySFX(SFX::smoke, 0.3f);
    if (rb) actors::PlayEffect(0, rb->Position());
    SetFire();
    Die("die");
}

void Goblin::Die(const std::string& ani)
{
    if (isDead) return;
    // Set before the calls below, so a death that arrives while they run returns at the guard
    // above.
    isDead = true;
    if (rb) rb->SetMass(DEAD_MASS);
    actors::SetLayer(object(), DEAD_LAYER);
    // The actor it struck is still waiting for its death: the goblin's own death saves it.
    if (killCharacter) killCharacter->CancelInvoke();
    killCharacter.Reset();
    actors::PlayEffect(11, rb ? qm::Vec3(rb->Position()) : node().Position());
    if (LevelMap* map = actors::MapOf(*this)) map->Check();
    actors::PlayRandomClip(goblinDieSFXs, 1.0f);
    SendBack(anim.Get(), -4);
    if (!anim || !anim->SetAnimation(ani, false)) qm::Log::Error("goblin '", object().Path(), "' cannot play \"", ani, "\"");
}

void Goblin::Crushed()
{
    actors::FeelCrush(0.5f);
    Die("die");
}

void Goblin::OnContactBegin(const qm::Contact2D& c)
{
    if (isDead || !rb || !c.object) return;
    const float y = rb->Position().y;
    // A chest kills with an impulse of 2 or more when the first contact point lies above the
    // body's position; one that is merely stood on does not.
    if ((actors::HasTag(c, "Chest") || actors::HasTag(c, "BombChest")) && actors::IsCrushed(c, y, CRUSH_IMPULSE, 0)) Crushed();
    if (actors::HasTag(c, "Saw")) {
        actors::PlaySFX(SFX::bodydropchest, 0.8f);
        Die("die");
    }
    if (actors::HasTag(c, "ToxicCloud")) Die("die_poisongas");
    if (actors::HasTag(c, "FrostCloud")) {
        actors::PlaySFX(SFX::ice, 1.0f);
        Die("die_cold");
    }
    if (actors::IsLava(c)) {
        actors::PlaySFX(SFX::smoke, 0.3f);
        actors::PlayEffect(0, rb->Position());
        SetFire();
        Die("die");
    } else if ((actors::HasTag(c, "Rock") || actors::HasTag(c, "Weight") || actors::HasTag(c, "Sword")) &&
               actors::IsCrushed(c, y, CRUSH_IMPULSE, 0)) {
        Crushed();
    }
    if (actors::HasTag(c, "Ground")) CheckGround();
}

// Covers saws whose collider is a trigger; solid ones arrive through OnContactBegin.
void Goblin::OnTriggerEnter(qm::Collider2D& other)
{
    if (isDead || !other.object().CompareTag("Saw")) return;
    actors::PlaySFX(SFX::bodydropchest, 0.8f);
    Die("die");
}

void Goblin::Describe(qm::FieldTable<Goblin>& f)
{
    f.Base<Character>()
        .Field("anim", &Goblin::anim)
        .Field("waypoint", &Goblin::waypoint)
        .Field("goblinDieSFXs", &Goblin::goblinDieSFXs)
        .Field("goblinSlashSFX", &Goblin::goblinSlashSFX)
        .Field("timer", &Goblin::timer)
        .Field("mask", &Goblin::mask)
        .Field("offset", &Goblin::offset)
        .Field("delayTime", &Goblin::delayTime)
        .Method("ResetArrow", &Goblin::ResetArrow);
}

QM_COMPONENT(Goblin)
