/*
 * Runs an archer that patrols, looks level to both sides and shoots at a hero, princess or spider
 * that a ray meets first. ShootAt sets foundHero and clears isActive, which halts Update;
 * DoDrawBow releases the arrow 0.5 s later, and the delayed ResetArrow starts patrol and scan
 * again. Arrows are taken from the rock pool, not created here. Contacts, triggers, fire and other
 * actors' attacks lead to Die, which takes effect once and leaves a shot already being drawn to
 * finish.
 */
#include "game/actors/GoblinArrow.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/actors/ActorSupport.h"
#include "game/actors/EnemyKit.h"
#include "game/core/LevelMap.h"
#include "game/hazards/Arrow.h"
#include "game/liquid/RockSpawner.h"

using namespace enemies;

namespace {
// Passed to the rock pool's Get; the object that comes back is expected to carry an Arrow
// component.
constexpr int ARROW_TYPE = 3;
}

std::vector<std::string> GoblinArrow::AnimationNames() { return {"idle", "idle_run", "shoot", "die", "die_poisongas", "die_cold"}; }

void GoblinArrow::Start()
{
    rb = GetComponent<qm::Body2D>();
    Play(anim.Get(), "idle", true);
    if (waypoint) {
        points = PatrolPoints(waypoint.Get());
        count = 0;
        first = true;
    }
    if (!rb) qm::Log::Error("archer '", object().Path(), "' has no rigid body: it cannot move");
}

// ShootAt calls this through its name, so the string there and the entry in Describe must change
// with it. On a dead archer it still resets the flags, but isDead keeps Update from acting.
void GoblinArrow::ResetArrow()
{
    drawSword = false;
    foundHero = false;
    isActive = true;
}

void GoblinArrow::Update()
{
    if (isDead || !isActive || foundHero || !rb) return;
    const float dt = qm::Time::DeltaTime();
    // The patrol goes first, so that the stop in ShootAt overrides the walking speed set in the
    // same frame.
    if (waypoint && !points.empty()) StepPatrol(dt);
    // Update never winds this timer up again: once it has run out, every frame that gets here
    // scans.
    if (timer > 0) {
        timer -= dt;
        return;
    }
    // The right side is tried first and wins when both hold a target. Whatever else the ray meets
    // first hides the target behind it.
    for (float side : {1.0f, -1.0f}) {
        const qm::Vec2 origin = rb->Position() + qm::Vec2(0.25f * side, offset.y);
        const qm::RaycastHit2D hit = Look(origin, {side, 0}, mask);
        if (!hit) continue;
        qm::Node& target = hit.collider->node();
        const qm::SceneObject& o = target.object();
        if (o.CompareTag("Hero") || o.CompareTag("Princess") || o.CompareTag("Spider")) {
            ShootAt(target);
            break;
        }
    }
}

void GoblinArrow::StepPatrol(float dt)
{
    // The qualified name is needed, because plain StepPatrol would name this member with its
    // single argument.
    enemies::StepPatrol(node(), *rb, anim.Get(), "idle_run", points, count, idleTimer, first, dt);
}

void GoblinArrow::ShootAt(qm::Node& target)
{
    qm::Log::Info("FOUND HERO");
    foundHero = true;
    // This second outlasts the half second of drawing, so the arrow is gone before a new target
    // can be taken.
    Invoke("ResetArrow", 1.0f);
    heroTransform = &target;
    rb->SetVelocity({0, 0});
    actors::Face(node(), target.Position().x > rb->Position().x);
    Play(anim.Get(), "shoot", false);
    Queue(anim.Get(), "idle", true);
    drawSword = true;
    isActive = false;
    StartRoutine(DoDrawBow());
}

qm::Routine GoblinArrow::DoDrawBow()
{
    co_await qm::Seconds(0.5f);
    // Even an archer killed while drawing lets its arrow go.
    qm::SceneObject* o = RockSpawner::Instance ? RockSpawner::Instance->Get(ARROW_TYPE) : nullptr;
    Arrow* arrow = o ? o->GetComponent<Arrow>() : nullptr;
    if (!arrow || !rb) {
        if (o && !arrow) qm::Log::Error("the rock pool's arrow has no Arrow component");
        co_return;
    }
    // The scale gives the side at the moment of release. Facing right with sx -1, the arrow starts
    // 0.3 to the right, gets scale x 1 and is pushed by +ARROW_FORCE; facing left, all three signs
    // flip.
    const float sx = node().LocalScale().x;
    const qm::Vec2 at = rb->Position() + qm::Vec2(sx > 0 ? -0.3f : 0.3f, 0.05f);
    arrow->Shoot(qm::Vec3(at), {-sx, 1, 1}, {sx < 0 ? ARROW_FORCE : -ARROW_FORCE, 0, 0});
    ++shots;
}

void GoblinArrow::Kill(qm::Vec3) { Die("die"); }

void GoblinArrow::Burn()
{
    actors::PlaySFX(SFX::smoke, 0.3f);
    if (rb) actors::PlayEffect(0, rb->Position());
    SetFire();
    Die("die");
}

void GoblinArrow::Die(const std::string& ani)
{
    // The first cause of death picks the animation; later ones stop here.
    if (isDead) return;
    if (LevelMap* map = actors::MapOf(*this)) map->Check();
    actors::PlayRandomClip(goblinDieSFXs, 1.0f);
    SendBack(anim.Get(), -4);
    isDead = true;
    if (!anim || !anim->SetAnimation(ani, false)) qm::Log::Error("archer '", object().Path(), "' cannot play \"", ani, "\"");
    if (rb) rb->SetMass(DEAD_MASS);
    actors::SetLayer(object(), DEAD_LAYER);
    actors::PlayEffect(11, rb ? qm::Vec3(rb->Position()) : node().Position());
}

void GoblinArrow::OnContactBegin(const qm::Contact2D& c)
{
    if (isDead || !rb || !c.object) return;
    const float y = rb->Position().y;
    // One crushing tag is enough, hence the break. The tests after the loop still run for the same
    // contact, but a second Die changes nothing.
    for (const char* heavy : {"Chest", "BombChest", "Rock", "Weight", "Sword"}) {
        if (actors::HasTag(c, heavy) && actors::IsCrushed(c, y, CRUSH_IMPULSE, 0)) {
            actors::FeelCrush(0.5f);
            Die("die");
            break;
        }
    }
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
        Die("die");
        actors::PlaySFX(SFX::smoke, 0.3f);
        SetFire();
        actors::PlayEffect(0, rb->Position());
    }
    if (actors::HasTag(c, "Ground")) CheckGround();
}

// Saws with a trigger collider come through here, solid ones through OnContactBegin.
void GoblinArrow::OnTriggerEnter(qm::Collider2D& other)
{
    if (isDead || !other.object().CompareTag("Saw")) return;
    actors::PlaySFX(SFX::bodydropchest, 0.8f);
    Die("die");
}

void GoblinArrow::Describe(qm::FieldTable<GoblinArrow>& f)
{
    f.Base<Character>()
        .Field("anim", &GoblinArrow::anim)
        .Field("waypoint", &GoblinArrow::waypoint)
        .Field("goblinDieSFXs", &GoblinArrow::goblinDieSFXs)
        .Field("goblinSlashSFX", &GoblinArrow::goblinSlashSFX)
        .Field("timer", &GoblinArrow::timer)
        .Field("mask", &GoblinArrow::mask)
        .Field("offset", &GoblinArrow::offset)
        .Method("ResetArrow", &GoblinArrow::ResetArrow);
}

QM_COMPONENT(GoblinArrow)
