#include "game/core/Level.h"

#include "engine/physics/BoxCollider2D.h"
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
    for (auto& o : objs) {
        if (o && o->name.find("Door") != std::string::npos) {
            isDoorSwitch = true;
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
    didActivated = true;
    object().layer = FIRED_LAYER;
    StartRoutine(DoActive());
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
}

void Level::Active() { StartRoutine(DoActive()); }

Routine Level::DoActive()
{
    co_await Seconds(0.4f);
    for (auto& o : objs) {
        if (!o) continue;
        IOnActivated* target = ActivatedOn(*o);
        if (!target && o->node().GetChild(0)) target = ActivatedOn(o->node().GetChild(0)->object());
        if (target) target->OnActive();
    }
}

QM_COMPONENT(Level)
