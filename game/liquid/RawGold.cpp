/*
 * Handles a lump of ore from loan to removal. OnEnable clears both flags for reuse; afterwards the
 * saw trigger or a coin contact switches the lump off, whichever comes first. Only the coin path
 * asks the gold pool for a replacement; contacts with ground, rock or characters go through
 * CheckGround for a sound.
 */
#include "game/liquid/RawGold.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"
#include "game/liquid/GoldSpawner.h"

using namespace qm;

void RawGold::Awake()
{
    if (!sr) sr = GetComponent<SpriteView>();
    if (sr && !sprite.empty()) sr->sprite = sprite[static_cast<std::size_t>(Random::Range(0, static_cast<int>(sprite.size())))];
    rb = GetComponent<Body2D>();
}

void RawGold::OnEnable()
{
    isCollected = false;
    isCoin = false;
}

void RawGold::OnTriggerEnter(Collider2D& other)
{
    if (isCollected || !other.object().CompareTag("Saw")) return;
    isCollected = true;
    const Vec3 at = rb ? Vec3(rb->Position()) : node().Position();
    object().SetActive(false);
    if (Random::Value() > 0.7f) actors::PlayEffect(0, at);
}

void RawGold::OnContactBegin(const Contact2D& c)
{
    // The activeSelf test keeps a lump that a saw has just removed from also becoming a coin.
    if (isCoin || !c.object || !object().activeSelf()) return;
    SceneObject& o = *c.object;
    if (o.CompareTag("Ground") || o.CompareTag("Rock") || o.CompareTag("Goblin") || o.CompareTag("Hero") || o.CompareTag("Princess"))
        CheckGround();
    if (!o.CompareTag("Coin")) return;
    // The first coin it touches turns it; further touches in the same step find it gone.
    isCoin = true;
    const Vec3 at = rb ? Vec3(rb->Position()) : node().Position();
    // Handed over in local coordinates, so the coin appears in the ore's place only if their
    // parents share the same transform.
    const Vec3 local = node().LocalPosition();
    object().SetActive(false);
    if (GoldSpawner::Instance) {
        const int type = Random::Value() < 0.5f ? FIRST_ORE_COIN : LAST_ORE_COIN;
        if (SceneObject* coin = GoldSpawner::Instance->Get(type)) {
            coin->node().SetLocalPosition(local);
            coin->SetActive(true);
        }
    }
    actors::PlayEffect(1, at);
    if (Random::Value() > 0.76f) actors::PlayClip(dingSFX, 0.3f);
}

void RawGold::CheckGround()
{
    if (!canPlaySFX || !rb || !(std::fabs(rb->Velocity().y) > 0.5f)) return;
    // `change` is the chance of a knock: 1 skips the draw, 0.25 lets about a quarter through.
    if (change != 1 && !(Random::Value() < change)) return;
    canPlaySFX = false;
    actors::PlayRandomClip(rockSFXS, 1.0f);
    // Keeps the lump quiet for 0.6 seconds, so a bouncing piece does not repeat its knock at once.
    Invoke("ResetSFX", 0.6f);
}

void RawGold::Describe(FieldTable<RawGold>& f)
{
    f.Field("rockSFXS", &RawGold::rockSFXS)
        .Field("change", &RawGold::change)
        .Field("sprite", &RawGold::sprite)
        .Field("sr", &RawGold::sr)
        .Field("dingSFX", &RawGold::dingSFX)
        .Method("ResetSFX", &RawGold::ResetSFX)
        .Method("CheckGround", &RawGold::CheckGround);
}

QM_COMPONENT(RawGold)
