#pragma once
// EffectAbstract: one entry of the effect pool. Callers take an entry with
// EffectManager::Get(n) and start it with one of the Active forms; which forms
// an entry supports depends on what it shows.
#include "engine/core/Math.h"
#include "engine/scene/ComponentType.h"

namespace qm {
class Node;
class SpriteView;
} // namespace qm

class EffectAbstract : public qm::Component {
public:
    bool isUsing = false;

    virtual void Active() {}
    /// Plays attached to `parent` (it follows it).
    virtual void Active(qm::Node& /*parent*/) {}
    /// Plays over the shape of a sprite (burning wood, a chest going up in flames).
    virtual void Active(qm::SpriteView& /*sr*/) {}
    virtual void Active(qm::Vec3 pos, qm::Rgba color) = 0;
    virtual void Active(qm::Vec3 pos) = 0;
    virtual void Active(qm::Vec3 pos, qm::Vec3 direction) = 0;
    virtual bool IsUsing() { return isUsing; }
    /// Puts the entry back: its object goes inactive and it is free again.
    virtual void Deactive();

    static void Describe(qm::FieldTable<EffectAbstract>& f);
};
