#pragma once
// Saw: a spinning blade, tagged "Saw". It only spins; what it does to actors
// (kills them) and to ore (grinds it away) they decide from its tag.
#include "engine/core/Math.h"
#include "engine/scene/ComponentType.h"

class Saw : public qm::Component {
public:
    static void Describe(qm::FieldTable<Saw>& f) { f.Field("vel", &Saw::vel); }

    void Update() override;

private:
    qm::Vec3 vel{0, 0, 10}; ///< degrees per frame about z
};
