/*
 * Runs a switch from touch to effect: a qualifying collider sets didActivated, and a routine then
 * plays the click, triggers the animation, waits 0.4 seconds and calls OnActive on the targets it
 * finds through objs. Active starts the same routine directly, so it neither reads nor sets
 * didActivated.
 */
#include "game/core/Level.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Node.h"
#include "game/actors/ActorSupport.h"
#include "game/actors/Character.h"
#include "game/core/IOnActivated.h"

using namespace qm;

namespace {
IOnActivated* ActivatedOn(SceneObject& o)
{
    for (auto& c : o.Components()) {
        if (auto* a = dynamic_cast<IOnActivated*>(c.get()); a && !c->IsDestroyed()) return a;
    }
    return nullptr;
}
} // namespace

void Level::Awake()
{
    ani = GetComponentInChildren<Animator>(true);
    for (auto& o : objs) {
        if (o && o->name.find("Door") != std::string::npos) {
            isDoorSwitch = true;
            // The button (the switch's second child) shows the door it opens.
            if (Node* button = node().GetChild(1)) {
                auto* look = button->object().GetComponent<SpriteView>();
                if (look && sprite1) look->sprite = sprite1;
            }
            break;
        }
    }
}

void Level::OnTriggerEnter(Collider2D& other)
{
    if (didActivated) return;
    SceneObject& o = other.object();
    const bool fires = o.GetComponentInParent<Character>() || o.CompareTag("Rock") || o.CompareTag("Coin") ||
                       o.CompareTag("Weight") || o.layer == TRIGGER_LAYER;
    if (!fires) return;
    // Set before the routine starts, so a second touch during its 0.4 second wait changes nothing.
    didActivated = true;
    object().layer = FIRED_LAYER;
    StartRoutine(DoActive());
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
}

void Level::Active() { StartRoutine(DoActive()); }

Routine Level::DoActive()
{
    actors::PlayClip(clip, 1.0f);
    if (ani) ani->SetTrigger("Active");
    co_await Seconds(0.4f);
    for (auto& o : objs) {
        if (!o) continue;
        IOnActivated* target = ActivatedOn(*o);
        // The target may sit on the listed object or on its first child; an entry with neither is
        // passed over.
        if (!target && o->node().GetChild(0)) target = ActivatedOn(o->node().GetChild(0)->object());
        if (target) target->OnActive();
    }
}

QM_COMPONENT(Level)
