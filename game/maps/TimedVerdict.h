#pragma once
// TimedVerdict: decides its level after a while — "win" calls the map's
// Finish(), "lose" its Lose(). For test levels and timing checks.
#include <string>

#include "engine/scene/ComponentType.h"

class TimedVerdict : public qm::Component {
public:
    std::string verdict = "win";
    float after = 2.0f;

    void Start() override;
    static void Describe(qm::FieldTable<TimedVerdict>& f)
    {
        f.Field("verdict", &TimedVerdict::verdict).Field("after", &TimedVerdict::after);
    }

private:
    qm::Routine Decide();
};
