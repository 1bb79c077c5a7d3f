/*
 * Runs a chest as a kind of princess: it idles until DoRescue opens it, and lava or a trigger
 * tagged Magma can destroy it first. Die and Destroy both set isDead, which makes later contacts
 * and triggers do nothing. Die leaves the object in the level with a new mass and on the dead
 * layer, while Destroy deactivates it.
 */
#include "game/actors/TreasureChest.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"
#include "game/core/LevelMap.h"

namespace {
/// An angle in degrees brought to (-180, 180].
float Signed(float degrees)
{
    // fmod keeps the sign of its input, so a single correction by a full turn is enough: 350
    // becomes -10, -190 becomes 170 and -180 becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}
} // namespace

void TreasureChest::Start()
{
    rb = GetComponent<qm::Body2D>();
    if (anim) anim->SetAnimation(idle, true);
}

void TreasureChest::Die(const std::string&)
{
    // A chest has no death animation; a second call changes nothing.
    isDead = true;
    // On this path a bomb chest dies without losing the level.
    if (!isBomb) {
        if (LevelMap* map = actors::MapOf(*this)) map->Lose();
    }
    if (rb) rb->SetMass(DEAD_MASS);
    actors::SetLayer(object(), DEAD_LAYER);
}

void TreasureChest::Burn()
{
    actors::PlaySFX(SFX::smoke, 0.3f);
    if (rb) actors::PlayEffect(0, rb->Position());
    SetFire();
    Die("");
}

void TreasureChest::Destroy()
{
    if (isDead) return;
    isDead = true;
    actors::PlayClip(hurtSFX, 0.5f);
    object().SetActive(false);
}

void TreasureChest::OnContactBegin(const qm::Contact2D& c)
{
    if (isDead || !c.object) return;
    if (actors::IsLava(c)) {
        Die("");
        actors::PlaySFX(SFX::smoke, 0.5f);
        SetFire();
        actors::PlayEffect(0, rb ? qm::Vec3(rb->Position()) : node().Position());
    }
    if (actors::HasTag(c, "Ground")) {
        actors::PlaySFX(SFX::drop, 0.8f);
        CheckGround();
    }
}

void TreasureChest::OnTriggerEnter(qm::Collider2D& other)
{
    if (isDead || !other.object().CompareTag("Magma")) return;
    for (int n : {7, 10, 9}) actors::PlayEffect(n, sr.Get());
    LevelMap* map = actors::MapOf(*this); // found before the chest leaves the level
    Destroy();
    if (map) map->Lose();
}

qm::Routine TreasureChest::DoRescue()
{
    if (isOpened) co_return;
    isOpened = true;
    const float tilt = Signed(rb ? rb->Rotation() : node().Rotation());
    // A rotation of 350 counts as -10 and needs no righting, since the limit itself is allowed.
    // Righting runs as its own routine, alongside the one second wait before the chest opens.
    if (tilt > TILT_LIMIT || tilt < -TILT_LIMIT) StartRoutine(DoStraighten());
    co_await qm::Seconds(1.0f);
    actors::PlayClip(joySFX, 1.0f);
    if (anim) {
        anim->SetAnimation(open, false);
        anim->AddAnimation(openLight, true);
    }
}

qm::Routine TreasureChest::DoStraighten()
{
    // Each frame takes a fifth of the remaining tilt, the short way round.
    while (std::fabs(Signed(node().LocalRotation())) > 5.0f) {
        const float a = Signed(node().LocalRotation());
        // Four fifths of the tilt remain after each frame: 50 degrees becomes 40, then 32. The
        // loop ends at 5 degrees or less, not exactly level.
        node().SetLocalRotation(qm::Lerp(a, 0.0f, 0.2f));
        co_await qm::NextFrame();
    }
}

void TreasureChest::Describe(qm::FieldTable<TreasureChest>& f)
{
    f.Base<Princess>()
        .Field("idle", &TreasureChest::idle)
        .Field("open", &TreasureChest::open)
        .Field("openLight", &TreasureChest::openLight)
        .Field("sr", &TreasureChest::sr)
        .Field("isBomb", &TreasureChest::isBomb);
}

QM_COMPONENT(TreasureChest)
