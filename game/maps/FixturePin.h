#pragma once
// FixturePin and PinOrderReferee: stand-ins for pins in test levels. A
// FixturePin is "pulled" by the input script's "pull <name> at <t>"; the
// referee decides the level by the order in which its pins were pulled:
// the right order wins, any other does what `otherwise` says ("lose", "win"
// or "none"). The verifier's fixture levels are made of them.
#include <string>
#include <vector>

#include "engine/scene/ComponentType.h"

class FixturePin : public qm::Component {
public:
    bool isDone = false;
    void Pull();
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
