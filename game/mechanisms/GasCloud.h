#pragma once
// GasCloud: what the toxic and the frost cloud share. When the level starts the
// cloud borrows `amount` gas particles from the rock pool and lets them go
// within 0.1 of its place; each particle's body gets the gravity scale
// `gravity` (1 falls slowly through its drag, 0 floats, below 0 rises). The
// particles kill the actors they touch by their tags; the cloud object itself
// does nothing more.
#include "engine/scene/ComponentType.h"

class GasCloud : public qm::Component {
public:
    int amount = 10;
    float gravity = 1;

    /// Releases the particles (once, when the cloud starts).
    void Gen();
    void Start() override { Gen(); }

protected:
    /// The rock pool's list the particles come from.
    virtual int PoolType() const = 0;
    template <class T> static void DescribeGas(qm::FieldTable<T>& f)
    {
        f.Field("amount", &T::amount).Range(0, 400).Field("gravity", &T::gravity).Method("Gen", &T::Gen);
    }
};
