#pragma once
// Magma2D_Spawner: an emitter with an Instance of its own. It takes `isMagma`
// from its layout, not from its name.
#include "game/liquid/Dropwell_Spawner.h"

class Magma2D_Spawner : public Dropwell_Spawner {
public:
    static Magma2D_Spawner* instance;
    void Awake() override;
    void OnDestroy() override;
    static void Describe(qm::FieldTable<Magma2D_Spawner>& f) { f.Base<Dropwell_Spawner>(); }
};
