#pragma once
// EffectDemo: starts an effect of the pool in a sample scene (the effect
// showcase pictured by `quillmoor shot`), after `delay` seconds and again
// every `repeat` seconds. Effect -1 and -2 are the two firework displays.
#include "engine/render/SpriteView.h"
#include "engine/scene/ComponentType.h"

class EffectDemo : public qm::Component {
public:
    int effect = 0;
    float delay = 0;
    float repeat = 0; ///< 0: once
    /// Set: the effect plays over this sprite; else at this object's position.
    qm::Ref<qm::SpriteView> sprite;

    static void Describe(qm::FieldTable<EffectDemo>& f);

protected:
    void Start() override;

private:
    qm::Routine Run();
    void Fire();
};
