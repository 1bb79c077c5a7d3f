#pragma once
// PinOrderReferee: decides a test level by the order in which its steps (pins,
// or anything else the hint can point at) are done. The right `order` wins;
// any other does what `otherwise` says: "lose", "win" or "none" (stays open).
// With `anyOrder` the level is won once every step of `order` is done, in
// whatever order (a step not named there still does what `otherwise` says).
// The verifier's fixture levels are made of real pins and one of these.
#include <string>
#include <vector>

#include "engine/scene/ComponentType.h"

class PinOrderReferee : public qm::Component {
public:
    std::vector<std::string> order; ///< names of the steps, in the order that wins
    std::string otherwise = "lose";
    bool anyOrder = false;
    std::vector<std::string> done;  ///< names of the steps done so far, in the order they were done

    void Update() override;
    static void Describe(qm::FieldTable<PinOrderReferee>& f)
    {
        f.Field("order", &PinOrderReferee::order).Field("otherwise", &PinOrderReferee::otherwise).Field("anyOrder", &PinOrderReferee::anyOrder);
    }

private:
    void Done(const std::string& step);
    void Decide(bool win);
    bool decided = false;
    bool wrong = false; ///< a step came out of order
};
