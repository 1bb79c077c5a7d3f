/*
 * Turns a trigger contact into a one-time press: the latch is set first, then the feedback plays
 * and the tower is cleared.
 */
#include "game/mechanisms/Plane.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"
#include "game/maps/TowerMode.h"

using namespace qm;

void Plane::Awake() { ani = GetComponent<Animator>(); }

void Plane::OnTriggerEnter(Collider2D& other)
{
    if (isActive || !other.object().CompareTag("Chest")) return;
    isActive = true;
    if (ani) ani->SetTrigger("Active");
    actors::PlayClip(openSFX, 1.0f);
    // On other kinds of map the cast gives null.
    if (auto* tower = dynamic_cast<TowerMode*>(actors::MapOf(*this))) tower->DestroyAllBlock();
}

void Plane::Describe(FieldTable<Plane>& f) { f.Field("openSFX", &Plane::openSFX); }

QM_COMPONENT(Plane)
