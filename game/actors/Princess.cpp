/*
 * The princess idles until Rescue starts her cheering, or until a contact, a trigger or Kill ends
 * in Die, which acts once, loses the level and takes her out of the physics. Rescue and Kill both
 * work after a delay, so isDead is tested again when their time comes.
 */
#include "game/actors/Princess.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"
#include "game/core/LevelMap.h"

std::vector<std::string> Princess::AnimationNames() { return {"idle", "thaoxich", "win", "win_loop", "die(red)", "die_cold"}; }

void Princess::Start()
{
    rb = GetComponent<qm::Body2D>();
    if (anim) anim->SetAnimation("idle", true);
}

void Princess::Rescue()
{
    if (!isDead) StartRoutine(DoRescue());
}

void Princess::Kill(qm::Vec3 pos)
{
    if (rb) actors::Face(node(), pos.x >= rb->Position().x);
    Invoke("Die2", 0.6f);
}

void Princess::Die(const std::string& ani)
{
    if (isDead) return;
    actors::PlayClip(hurtSFX, 1.0f);
    isDead = true;
    if (anim) anim->SetAnimation(ani, false);
    if (LevelMap* map = actors::MapOf(*this)) {
        // Set before Lose, so the map already points at her when the level is lost.
        map->zoomInCharacter = this;
        map->Lose();
    }
    // She stays where she fell.
    if (rb) rb->SetSimulated(false);
    if (auto* box = GetComponent<qm::BoxCollider2D>()) box->SetEnabled(false);
    actors::PlayEffect(2, rb ? qm::Vec3(rb->Position()) : node().Position());
}

void Princess::Burn()
{
    actors::PlaySFX(SFX::smoke, 0.3f);
    if (rb) actors::PlayEffect(0, rb->Position());
    SetFire();
    Die("die(red)");
}

void Princess::OnContactBegin(const qm::Contact2D& c)
{
    if (isDead || !c.object) return;
    // Unlike the hero, she feels the first contact point only.
    const float y = rb ? rb->Position().y : node().Position().y;
    // A contact without points leaves impulse at 0 and pointY at y, and hasPoint keeps it from
    // counting as a crush.
    const bool hasPoint = c.pointCount > 0;
    const float impulse = hasPoint ? c.points[0].normalImpulse : 0.0f;
    const float pointY = hasPoint ? c.points[0].point.y : y;
    if (actors::IsLava(c)) {
        Die("die(red)");
        actors::PlaySFX(SFX::smoke, 0.3f);
        SetFire();
        actors::PlayEffect(0, rb ? qm::Vec3(rb->Position()) : node().Position());
    }
    // A chest counts at any height above her position, a rock only more than 0.3 above: with y at
    // 1, a hard enough hit at 1.2 kills from a chest but not from a rock, and one at 1.4 from
    // both.
    if ((actors::HasTag(c, "Chest") || actors::HasTag(c, "BombChest")) && hasPoint && impulse >= CHEST_CRUSH_IMPULSE &&
        pointY > y) {
        actors::FeelCrush(0.8f);
        Die("die(red)");
    }
    if (actors::HasTag(c, "Saw")) {
        actors::PlaySFX(SFX::bodydropchest, 0.8f);
        Die("die(red)");
    }
    if ((actors::HasTag(c, "Rock") || actors::HasTag(c, "Weight") || actors::HasTag(c, "Sword")) && hasPoint &&
        impulse >= ROCK_CRUSH_IMPULSE && pointY > y + 0.3f) {
        actors::FeelCrush(0.8f);
        Die("die(red)");
    }
    if (actors::HasTag(c, "ToxicCloud")) Die("die(red)");
    if (actors::HasTag(c, "FrostCloud")) {
        actors::PlaySFX(SFX::ice, 1.0f);
        Die("die_cold");
    }
    if (actors::HasTag(c, "Ground")) CheckGround();
}

void Princess::OnTriggerEnter(qm::Collider2D& other)
{
    if (isDead || !other.object().CompareTag("Saw")) return;
    actors::PlaySFX(SFX::bodydropchest, 0.8f);
    Die("die(red)");
}

qm::Routine Princess::DoRescue()
{
    co_await qm::Seconds(1.0f);
    // She may have died during this second, and the cheer must not replace her death animation.
    if (isDead) co_return;
    if (anim) {
        anim->SetAnimation("thaoxich", false);
        anim->AddAnimation("win", false);
        anim->AddAnimation("win_loop", true);
    }
    actors::PlayClip(joySFX, 1.0f);
}

// Kill hands Invoke the text "Die2", so the name registered here has to match it.
void Princess::Describe(qm::FieldTable<Princess>& f)
{
    f.Base<Character>()
        .Field("anim", &Princess::anim)
        .Field("hurtSFX", &Princess::hurtSFX)
        .Field("joySFX", &Princess::joySFX)
        .Method("Die2", &Princess::Die2);
}

QM_COMPONENT(Princess)
