#pragma once
// Door: a door that a switch in the level slides open (or shut). It glides a
// fifth of the remaining way every physics step, its collider reshaping as it
// goes. A door placed "shut" starts at its other position, showing its closed
// picture, and opens to where it was placed. It is a step of the hint.
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/IHintCheckPoint.h"
#include "game/core/IOnActivated.h"

class Door : public qm::Component, public IOnActivated, public IHintCheckPoint {
public:
    bool isShut = false;

    /// The share of the remaining way covered each physics step, and where the glide stops.
    static constexpr float GLIDE = 0.2f;
    static constexpr float ARRIVED = 0.02f;

    void OnActive() override;
    bool IsPassed() override { return isActive; }
    qm::Vec3 GetPos() override { return node().LocalPosition(); }
    bool IsMoving() const { return isMoving; }

    void Awake() override;
    static void Describe(qm::FieldTable<Door>& f);

private:
    qm::Routine DoMove();

    qm::Vec3 toPos{};
    qm::Vec2 boxOffset{};
    qm::Vec2 boxSize{1, 1};
    qm::Vec2 fromBoxOffset{}, fromBoxSize{};
    qm::Vec3 fromPos{};
    qm::Ref<qm::BoxCollider2D> bc;
    qm::Ref<qm::SceneObject> virtualDoor;
    bool isActive = false;
    bool isMoving = false;
};
