#pragma once
// FixturePin and PinOrderReferee: stand-ins for pins in test levels. A
// FixturePin is "pulled" by the input script's "pull <name> at <t>"; the
// referee decides the level by the order in which its pins were pulled:
// the right order wins, any other does what `otherwise` says ("lose", "win"
// or "none"). Like a real pin, a FixturePin is a hint step. The verifier's
// fixture levels and the map tests are made of them.
#include <string>
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"
#include "game/core/IHintCheckPoint.h"

class FixturePin : public qm::Component, public IHintCheckPoint {
public:
    bool isDone = false;
    void Pull();
    bool IsPassed() override { return isDone; }
    qm::Vec3 GetPos() override { return node().LocalPosition(); }
    static void Describe(qm::FieldTable<FixturePin>&) {}
};

class PinOrderReferee : public qm::Component {
public:
    std::vector<std::string> order;
    std::string otherwise = "lose";
    std::vector<std::string> pulled;

    void Pulled(const std::string& pin);
    static void Describe(qm::FieldTable<PinOrderReferee>& f)
    {
        f.Field("order", &PinOrderReferee::order).Field("otherwise", &PinOrderReferee::otherwise);
    }

private:
    bool decided = false;
    bool wrong = false; ///< a pin came out of order
    void Decide(bool win);
};
