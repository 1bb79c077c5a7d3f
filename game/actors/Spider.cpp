/*
 * Drives a ground enemy through patrol, scan, chase and a single bite. Until a target is found,
 * Update walks the patrol and casts the sight rays; a hit stores the target and switches Update to
 * the chase, which ends in a bite or in giving the target up. Contacts, triggers, Burn and the
 * delayed Kill all lead to Die, whose isDead flag stops movement and later contacts. Without a
 * rigid body the spider neither moves nor reacts to contacts.
 */
#include "game/actors/Spider.h"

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

std::vector<std::string> Spider::AnimationNames() { return {"idle", "run", "bite", "die", "die_cold"}; }

void Spider::Start()
{
    rb = GetComponent<qm::Body2D>();
    Play(anim.Get(), "idle", true);
    if (waypoint) {
        points = PatrolPoints(waypoint.Get());
        count = 0;
        first = true;
    }
    if (!rb) qm::Log::Error("spider '", object().Path(), "' has no rigid body: it cannot move");
}

void Spider::Update()
{
    if (isDead || !isActive || !rb) return;
    const float dt = qm::Time::DeltaTime();
    if (!foundHero) {
        if (waypoint && !points.empty()) StepPatrol(dt);
        StepScan(dt);
    } else {
        StepChase();
    }
}

void Spider::StepPatrol(float dt)
{
    enemies::StepPatrol(node(), *rb, anim.Get(), "run", points, count, idleTimer, first, dt);
}

void Spider::StepScan(float dt)
{
    // The timer is not set again once it runs out, so it delays just the first look; after that
    // the rays are cast each frame.
    if (timer > 0) {
        timer -= dt;
        return;
    }
    // The angle is measured from straight up: at pi/2, s is 1 and c is 0, so the first two rays
    // point level to the right and left. Both are read before the step is added, or that level
    // start would be skipped.
    const float s = std::sin(angle), c = std::cos(angle);
    angle += SCAN_STEP;
    for (float side : {1.0f, -1.0f}) {
        // Overwrites x for each side, so only the y of an authored offset has an effect.
        offset.x = 0.25f * side;
        const qm::RaycastHit2D hit = Look(rb->Position() + offset, {s * side, c}, mask);
        if (!hit) continue;
        qm::Node& target = hit.collider->node();
        if (!target.object().CompareTag("Hero") && !target.object().CompareTag("Princess")) continue;
        foundHero = true;
        heroTransform = &target;
        const qm::Vec2 to = qm::Vec2(target.Position()) - rb->Position();
        const float len = to.Length();
        // A target at the very same point gives length 0, hence the guard against dividing by it.
        // StepChase replaces this speed with a full 1 or -1 on the next frame.
        vel = {len > 0 ? to.x / len : 0.0f, 0};
        actors::Face(node(), vel.x > 0);
        Play(anim.Get(), "run", true);
        break;
    }
    AdvanceSweep(angle, deltaAngle);
}

void Spider::StepChase()
{
    if (!heroTransform) {
        foundHero = false;
        return;
    }
    const qm::Vec2 pos = rb->Position();
    const qm::Vec3 target = heroTransform->Position();
    // Keeps the body's own vertical speed, so that gravity still acts while the chase sets the
    // horizontal one.
    vel.y = rb->Velocity().y;
    vel.x = pos.x > target.x ? -1.0f : 1.0f;
    actors::Face(node(), vel.x > 0);
    rb->SetVelocity(vel);
    const float d = qm::Distance(pos, qm::Vec2(target)), dy = std::fabs(pos.y - target.y);
    if (d < BITE_DISTANCE && dy < BITE_DY && !drawSword) {
        Bite(*heroTransform);
        return;
    }
    // A target almost straight above or below cannot be reached by walking: 0.1 apart in x and 1.5
    // in y gives it up, and patrol and scan resume on the next frame.
    if (dy > 1.0f && !drawSword && std::fabs(pos.x - target.x) < 0.2f) {
        Play(anim.Get(), "idle", true);
        SetVelocityX(rb.Get(), 0);
        vel.x = 0;
        heroTransform.Reset();
        foundHero = false;
        isActive = true;
        drawSword = false;
    }
}

void Spider::Bite(qm::Node& target)
{
    SetVelocityX(rb.Get(), 0);
    vel.x = 0;
    drawSword = true;
    isActive = false; // one bite, then it stays where it is for the rest of the level
    Character* actor = ActorOf(target);
    auto* hero = dynamic_cast<Hero*>(actor);
    SoundManager* sm = SoundManager::Instance;
    if (!(hero && hero->isCarryingSword) && goblinSlashSFX && sm) sm->PlaySFX(goblinSlashSFX, 1, 0.5f);
    Play(anim.Get(), "bite", false);
    Queue(anim.Get(), "idle", true);
    // The hero is told who bit him, another actor just where the bite came from; a target without
    // an actor takes no harm.
    if (hero) hero->Kill(this);
    else if (actor) actor->Kill(qm::Vec3(rb->Position()));
    if (goblinSlashSFX && sm) sm->PlaySFX(goblinSlashSFX, 1, 0.5f);
}

// Die2 is invoked by the name Describe registers. isDead stays false for these 0.6 s, so the
// spider goes on moving and something else may kill it first; the late Die then stops at its
// guard.
void Spider::Kill(qm::Vec3 pos)
{
    if (rb) actors::Face(node(), pos.x >= rb->Position().x);
    Invoke("Die2", 0.6f);
}

void Spider::Burn()
{
    actors::PlaySFX(SFX::smoke, 0.3f);
    if (rb) actors::PlayEffect(0, rb->Position());
    SetFire();
    Die("die");
}

void Spider::Die(const std::string& ani)
{
    // Several causes can arrive together, even within one contact, and the first one decides the
    // animation.
    if (isDead) return;
    if (LevelMap* map = actors::MapOf(*this)) map->Check();
    actors::PlayEffect(11, rb ? qm::Vec3(rb->Position()) : node().Position());
    actors::PlayRandomClip(goblinDieSFXs, 1.0f);
    SendBack(anim.Get(), -5);
    isDead = true;
    if (!anim || !anim->SetAnimation(ani, false)) qm::Log::Error("spider '", object().Path(), "' cannot play \"", ani, "\"");
    if (rb) rb->SetMass(DEAD_MASS);
    actors::SetLayer(object(), DEAD_LAYER);
}

void Spider::OnContactBegin(const qm::Contact2D& c)
{
    if (isDead || !rb || !c.object) return;
    const float y = rb->Position().y;
    for (const char* heavy : {"Chest", "BombChest", "Rock", "Weight", "Sword"}) {
        if (actors::HasTag(c, heavy) && actors::IsCrushed(c, y, CRUSH_IMPULSE, 0)) {
            actors::FeelCrush(0.8f);
            Die("die");
            break;
        }
    }
    if (actors::HasTag(c, "Saw")) {
        actors::PlaySFX(SFX::bodydropchest, 0.8f);
        Die("die");
    }
    if (actors::HasTag(c, "FrostCloud")) {
        actors::PlaySFX(SFX::ice, 1.0f);
        Die("die_cold");
    }
    if (actors::IsLava(c)) {
        actors::PlaySFX(SFX::smoke, 0.3f);
        actors::PlayEffect(0, rb->Position());
        SetFire();
        Die("die");
    }
}

void Spider::OnTriggerEnter(qm::Collider2D& other)
{
    if (isDead || !other.object().CompareTag("Saw")) return;
    actors::PlaySFX(SFX::bodydropchest, 0.8f);
    Die("die");
}

void Spider::Describe(qm::FieldTable<Spider>& f)
{
    f.Base<Character>()
        .Field("anim", &Spider::anim)
        .Field("waypoint", &Spider::waypoint)
        .Field("goblinDieSFXs", &Spider::goblinDieSFXs)
        .Field("goblinSlashSFX", &Spider::goblinSlashSFX)
        .Field("timer", &Spider::timer)
        .Field("mask", &Spider::mask)
        .Field("offset", &Spider::offset)
        .Method("Die2", &Spider::Die2);
}

QM_COMPONENT(Spider)
