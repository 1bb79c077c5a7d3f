#pragma once
// GoldSpot: pours `amount` coins (of pool types `from` to `to`) at its place
// when it is created; the treasure mode pours fifteen more. Put one in a
// chamber of a level and it fills it with gold.
#include "engine/scene/ComponentType.h"

class GoldSpot : public qm::Component {
public:
    int amount = 15;
    int from = 0;
    int to = 1;

    /// Extra coins every spot pours in the treasure mode.
    static constexpr int TREASURE_EXTRA = 15;

    /// How many coins this spot pours in the mode being played.
    int Poured() const;
    void Gen();

    void Awake() override { Gen(); }

    static void Describe(qm::FieldTable<GoldSpot>& f)
    {
        f.Field("amount", &GoldSpot::amount).Range(0, 500).Field("from", &GoldSpot::from).Field("to", &GoldSpot::to).Method("Gen", &GoldSpot::Gen);
    }
};
