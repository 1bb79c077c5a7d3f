#pragma once
// SmokeEffect2: a cloud with debris (a death poof, a wall crumbling) that,
// like a blast, keeps its entry busy until its particles have finished.
#include "game/hazards/ExplodeEffect.h"

class SmokeEffect2 : public ExplodeEffect {
public:
    static void Describe(qm::FieldTable<SmokeEffect2>& f) { f.Base<ExplodeEffect>(); }
};
