/*
 * Turns a hard knock into a blast in two stages: a contact arms the bomb, and a delayed call then
 * does the damage. The blast casts a ring of rays from the bomb's centre and sorts each hit by
 * tag, name or owning character. Actors and loot are dealt with during the sweep, while walls and
 * loose bodies are collected and handled after it.
 */
#include "game/hazards/Bomb.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/actors/ActorSupport.h"
#include "game/actors/Character.h"
#include "game/core/Impact.h"

using namespace qm;

namespace {
// The blast's look: a flash with sparks and a shock ring with smoke at the
// centre, dust and stones where a wall breaks.
constexpr int FLASH_EFFECT = 3;
constexpr int SHOCK_EFFECT = 4;
constexpr int WALL_EFFECT = 5;
constexpr float RAY_STEP = 0.17453294f; // ten degrees

// Neighbouring rays often hit the same object; keeping one entry for it stops a body from being
// pushed once per ray.
template <class T> void AddOnce(std::vector<T*>& set, T* item)
{
    if (std::find(set.begin(), set.end(), item) == set.end()) set.push_back(item);
}
} // namespace

// With the default durable of 4.5, a hit at speed 3 only knocks and one at 5 explodes; the chest
// checkpoint sets it off at any speed. After a knock the sound stays muted for one second.
void Bomb::OnContactBegin(const Contact2D& c)
{
    if (isArmed || !c.object) return;
    const float v = c.RelativeSpeed();
    if (c.object->CompareTag("ChestCheckPoint") || v >= durable) {
        Explode();
    } else if (v >= KNOCK_SPEED && canPlaySFX) {
        canPlaySFX = false;
        Invoke("ResetSFX", 1.0f);
        actors::PlayClip(impactSFX, 0.8f);
    }
}

// Nothing here clears isArmed, so later contacts or calls cannot schedule a second blast.
void Bomb::Explode()
{
    if (isArmed) return;
    isArmed = true;
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    Invoke("DelayExplode", Time::DeltaTime());
}

void Bomb::DelayExplode()
{
    object().SetActive(false);
    const Vec2 o = node().Position2D();
    const Vec3 centre{o.x, o.y, 0};
    actors::PlayEffect(FLASH_EFFECT, centre);
    actors::PlayEffect(SHOCK_EFFECT, centre);
    actors::PlayRandomClip(clips, 0.7f);
    impact::Feel(impact::Kind::Blast);

    std::vector<SceneObject*> walls;
    std::vector<Collider2D*> pushed;
    bool chestReached = false;
    // The first ray points straight up; they turn clockwise, ten degrees apart.
    for (float a = 0; a < 2 * PI; a += RAY_STEP) {
        const RaycastHit2D hit = Physics2D::Raycast(o, {std::sin(a), std::cos(a)}, distance);
        if (!hit) continue;
        SceneObject& other = hit.collider->object();
        // A wall also falls through to the last branch and lands in pushed; the activeInHierarchy
        // test below then drops it, because walls are switched off first.
        if (other.CompareTag("BrokenWall")) {
            AddOnce(walls, &other);
            actors::PlayEffect(WALL_EFFECT, other.node().Position());
        }
        if (other.CompareTag("Coin") || other.CompareTag("RawGold")) {
            other.SetActive(false);
        } else if (other.name.find("RawGoldDetect") != std::string::npos) {
            // A weighing chest's ore detector: the chest is hit once per blast.
            if (!chestReached) {
                chestReached = true;
                if (auto* chest = other.GetComponentInParent<Character>()) chest->Kill(centre);
            }
        } else if (auto* actor = other.GetComponentInParent<Character>(); actor && !actor->isDead) {
            // An actor that is already dead skips this branch and is pushed like any loose body.
            actor->Kill(centre);
        } else {
            AddOnce(pushed, hit.collider);
        }
    }

    for (SceneObject* w : walls) w->SetActive(false);
    if (!walls.empty()) actors::PlayRandomClip(crashWallSFXs, 1.0f);
    for (Collider2D* c : pushed) {
        Body2D* body = c->attachedBody();
        if (!body || !c->object().activeInHierarchy()) continue;
        const Vec2 away = body->Position() - o;
        const float len = away.Length();
        // Dividing by len makes the impulse equal to force at any distance: away (0.3, 0.4) has
        // length 0.5, so force 10 gives (6, 8). A body exactly at the centre has no direction and
        // is skipped.
        if (len > 0) body->AddForce(away * (force / len), ForceMode2D::Impulse);
    }
}

// Invoke finds DelayExplode and ResetSFX by these strings, so a rename must change both places.
void Bomb::Describe(FieldTable<Bomb>& f)
{
    f.Field("clips", &Bomb::clips)
        .Field("crashWallSFXs", &Bomb::crashWallSFXs)
        .Field("impactSFX", &Bomb::impactSFX)
        .Field("distance", &Bomb::distance)
        .Field("force", &Bomb::force)
        .Field("durable", &Bomb::durable)
        .Method("DelayExplode", &Bomb::DelayExplode)
        .Method("ResetSFX", &Bomb::ResetSFX);
}

QM_COMPONENT(Bomb)
