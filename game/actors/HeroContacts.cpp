// Hero: what happens when it touches things — goals, the sword, the fake chest,
// the sword fight — and every way it dies.
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"
#include "game/actors/Hero.h"
#include "game/actors/TreasureChest.h"
#include "game/core/LevelMap.h"

namespace {
void Finish(const qm::Component& c)
{
    if (LevelMap* map = actors::MapOf(c)) map->Finish();
}
} // namespace

void Hero::Kill(qm::Vec3 pos)
{
    if (isDead || !rb) return;
    actors::Face(node(), pos.x >= rb->Position().x);
    Invoke("Die2", 0.6f);
}

// Both outcomes begin with a turn towards other. Without a sword the hero dies 0.6 s later, as in
// the overload above; with one, isActive stays false until DoKillOther has finished the strike.
void Hero::Kill(Character* other)
{
    if (isDead || !rb || !other) return;
    if (qm::Body2D* body = other->GetRB()) actors::Face(node(), body->Position().x >= rb->Position().x);
    if (!isCarryingSword) {
        Invoke("Die2", 0.6f);
        return;
    }
    // Armed: the hero strikes first.
    isActive = false;
    isSlaying = true;
    SetVelocityX(0);
    // Read before Play replaces it: DoKillOther goes back to this animation if it was a run.
    lastAnim = anim ? anim->CurrentAnimation() : std::string();
    Play("kill_sword2", false);
    Queue(isSword2 ? "idle_sword2" : "idle_sword", true);
    StartRoutine(DoKillOther(other));
}

// isDead is set before Stop and Lose run, so a death raised from inside them, or a second cause in
// the same contact, ends at the first test.
void Hero::Die(const std::string& animName)
{
    if (isDead) return;
    if (rb) actors::PlayEffect(2, rb->Position());
    isDead = true;
    Stop(animName, false);
    if (LevelMap* map = actors::MapOf(*this)) map->Lose();
    if (rb) rb->SetMass(DEAD_MASS);
    actors::SetLayer(object(), DEAD_LAYER);
    if (animName.find("gethit") != std::string::npos) actors::PlayRandomClip(dieSFXs, 0.5f);
    else actors::PlayClip(poisonSFX, 0.5f);
}

void Hero::BurnUp()
{
    actors::PlaySFX(SFX::smoke, 0.3f);
    if (rb) actors::PlayEffect(0, rb->Position());
    SetFire();
    Die("gethit");
}

void Hero::Burn() { BurnUp(); }

// Serves real chests and the princess. Neither this method nor those callers set isActive back, so
// the hero stays with the queued cheer.
void Hero::OpenChest()
{
    isActive = false;
    jumpTimer = 1;
    if (qm::Random::Value() > 0.2f) actors::PlayRandomClip(winSFXs, 1.0f);
    SetVelocityX(0);
    Play("key" + Suffix(), false);
    Queue(isCarryingSword ? "win_sword_back" : "win", true);
}

void Hero::OnContactBegin(const qm::Contact2D& c)
{
    if (isDead || !rb || !c.object) return;
    if (actors::HasTag(c, "Saw")) {
        actors::PlaySFX(SFX::bodydropchest, 0.8f);
        Die("gethit");
    }
    if (actors::HasTag(c, "ToxicCloud")) Die("gethit_poison");
    if (actors::HasTag(c, "FrostCloud")) {
        actors::PlaySFX(SFX::ice, 1.0f);
        Die("die_cold");
    }
    if (totalCoin > 15) return; // won: only the deaths above still count
    if (actors::IsLava(c)) BurnUp();
    TouchGoal(c);
    // TouchGoal has already treated this sword as a falling weight; if that killed the hero,
    // isDead keeps him from picking it up. He does not take it in mid-fall either.
    if (!isDead && !isFalling && !isCarryingSword && actors::HasTag(c, "Sword")) TouchSword(c);
    CheckGround(&c);
}

void Hero::OnTriggerEnter(qm::Collider2D& other)
{
    if (isDead || totalCoin > 15) return;
    if (other.object().CompareTag("Saw")) {
        actors::PlaySFX(SFX::bodydropchest, 0.8f);
        Die("gethit");
    } else if (other.object().CompareTag("Magma")) {
        BurnUp();
    }
}

void Hero::TouchGoal(const qm::Contact2D& c)
{
    const float bodyY = rb->Position().y;
    qm::SceneObject& o = *c.object;
    if (o.CompareTag("Coin")) {
        ++totalCoin;
        o.SetActive(false);
        // Tested after the increment: the fifteenth coin only adds up, the sixteenth gives 16 > 15
        // and wins, unless the level is already done.
        if (totalCoin > 15 && !actors::IsLevelDone()) {
            if (qm::Random::Value() > 0.1f) actors::PlayRandomClip(winSFXs, 1.0f);
            Stop("win", true);
            Finish(*this);
        }
    } else if (o.CompareTag("Rock") || o.CompareTag("Weight") || o.CompareTag("Sword")) {
        if (actors::IsCrushed(c, bodyY, 4.5f, 0.3f)) {
            actors::FeelCrush(0.5f);
            Die("gethit");
        }
    } else if (canFoundGold && o.CompareTag("Chest")) {
        TouchChest(c, false);
    } else if (canFoundGold && o.CompareTag("BombChest")) {
        TouchChest(c, true);
    } else if (o.CompareTag("Princess")) {
        TouchPrincess(c);
    } else if (o.CompareTag("Lavawall")) {
        TouchLavaWall(c);
    }
}

void Hero::TouchChest(const qm::Contact2D& c, bool fake)
{
    // The crush test comes before the opening, so a chest that drops on the hero kills him, except
    // in Tower mode.
    if (actors::IsCrushed(c, rb->Position().y, 5.0f, 0.4f) && actors::CurrentMode() != GameMode::Tower) {
        actors::FeelCrush(0.5f);
        Die("gethit");
        return;
    }
    if (actors::IsLevelDone()) return;
    auto* chest = c.object->GetComponentInParent<TreasureChest>();
    FacePoint(c.object->node().Position().x);
    if (!fake) {
        // 25 passes the limit of 15 in the contact and trigger handlers, so later lava or rocks
        // are ignored. A chest found open sets it too, but then Finish is not called.
        totalCoin = 25;
        if (chest && chest->isOpened) {
            Stop("lose", false);
            isActive = false;
            return;
        }
        OpenChest();
        if (chest && !chest->isDead) {
            chest->Rescue();
            Finish(*this);
        }
        return;
    }
    // A fake chest: the hero kneels to open it, and it blows up in its face.
    isActive = false;
    jumpTimer = 1;
    if (qm::Random::Value() > 0.2f) actors::PlayRandomClip(winSFXs, 1.0f);
    SetVelocityX(0);
    Play("key" + Suffix(), false);
    if (chest && chest->isOpened) {
        Stop("idle", true);
        return;
    }
    // The blast comes a second later. With a chest that is not dead, totalCoin at 25 keeps lava
    // and rocks from killing him first. Finish is not called here, so the Lose in Die settles the
    // level.
    StartRoutine(DoKillByFakeChest(c.object));
    if (chest && !chest->isDead) {
        totalCoin = 25;
        chest->Rescue();
    }
}

void Hero::TouchPrincess(const qm::Contact2D& c)
{
    totalCoin = 25;
    const float herX = c.object->node().Position().x;
    FacePoint(herX);
    OpenChest();
    if (auto* princess = c.object->GetComponentInParent<Princess>()) {
        // She turns to the hero: with him at x 1 and her at 3 the argument is false and she faces
        // left, while FacePoint has turned him right.
        actors::Face(princess->node(), !(rb->Position().x < herX));
        princess->Rescue();
    }
    Finish(*this);
}

void Hero::TouchLavaWall(const qm::Contact2D& c)
{
    if (isCarryingSword) BreakWall(*c.object, "kill_sword");
    else BurnUp();
}

// The win is reported at once, while the wall goes about 0.35 s later in DoDestroyWall. Dropping
// the target leaves the hero nothing to run to.
void Hero::BreakWall(qm::SceneObject& wall, const char* slash)
{
    SetVelocityX(0);
    foundGold = false;
    goldTransform.Reset();
    isActive = false;
    Play(slash, false);
    Queue("win_sword", true);
    StartRoutine(DoDestroyWall(&wall));
    Finish(*this);
}

void Hero::TouchSword(const qm::Contact2D& c)
{
    // This limit is lower than the 4.5 that TouchGoal passes: an impulse of 3 at a point 0.5 above
    // the body's position kills here. pointCount must be tested before points[0] is read.
    if (actors::LargestImpulse(c) > 2.0f && c.pointCount > 0 && c.points[0].point.y > rb->Position().y + 0.4f) {
        // It fell on the hero's head.
        actors::PlayClip(slashSFX, 0.5f);
        Die("gethit");
        return;
    }
    isCarryingSword = true;
    isActive = false;
    isSword2 = qm::Random::Value() > 0.5f;
    if (anim) {
        // The rig holds both swords; only the one carried shows.
        for (const char* bone : {"sword", "sword_back"}) anim->SetPartHidden(bone, isSword2);
        for (const char* bone : {"sword2", "sword2_back"}) anim->SetPartHidden(bone, !isSword2);
    }
    Play(isSword2 ? "getthesword2" : "getthesword", false);
    Queue(isSword2 ? "idle_sword2" : "idle_sword", true);
    actors::PlayRandomClip(winSFXs, 1.0f);
    SetVelocityX(0);
    foundGold = false;
    goldTransform.Reset();
    // The pick-up holds the hero for only 0.09 s; DeactiveSword sets isActive back, even if the
    // sword object has gone by then.
    StartRoutine(DeactiveSword(c.object));
}

qm::Routine Hero::DoKillOther(qm::Ref<Character> other)
{
    co_await qm::Seconds(anim && anim->CurrentAnimation() == "kill_sword" ? 0.7f : 0.8f);
    actors::PlayClip(slashSFX, 1.0f);
    if (other && rb) other->Kill(qm::Vec3(rb->Position()));
    co_await qm::Seconds(0.9f);
    // Kill turned him towards his opponent, so he is turned back to his target before a run
    // resumes. If lastAnim was not a run, the idle queued by Kill goes on.
    if (goldTransform && rb) actors::Face(node(), goldTransform->Position().x >= rb->Position().x);
    if (totalCoin >= 15) Play("win", true);
    else if (lastAnim.find("run") != std::string::npos) Play(lastAnim, true);
    isActive = true;
    isSlaying = false;
}

qm::Routine Hero::DoDestroyWall(qm::Ref<qm::SceneObject> wall)
{
    co_await qm::Seconds(0.1f);
    actors::PlayClip(slashSFX, 1.0f);
    co_await qm::Seconds(0.25f);
    if (!wall) co_return;
    // The wall's look is taken before it goes: a switched-off object is not searched.
    qm::Ref<qm::SpriteView> look = wall->GetComponentInChildren<qm::SpriteView>();
    wall->SetActive(false);
    for (int n : {7, 10, 9}) actors::PlayEffect(n, look.Get());
    actors::PlayClip(destroyDoorSFX, 1.0f);
}

qm::Routine Hero::DoKillByFakeChest(qm::Ref<qm::SceneObject> chest)
{
    co_await qm::Seconds(1.0f);
    // The place is taken before the chest is switched off; without a chest the blast is at the
    // hero. Die returns early if he is already dead, but the effects and sound still play.
    const qm::Vec3 at = chest ? chest->node().Position() : node().Position();
    if (chest) chest->SetActive(false);
    Die("gethit");
    actors::PlayEffect(3, at);
    actors::PlayEffect(4, at);
    actors::PlayClip(fakeChestSFX, 0.7f);
}

qm::Routine Hero::DeactiveSword(qm::Ref<qm::SceneObject> sword)
{
    co_await qm::Seconds(0.09f);
    if (sword) sword->SetActive(false);
    isActive = true;
}
