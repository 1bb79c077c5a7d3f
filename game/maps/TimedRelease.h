#pragma once
// TimedRelease: switches its object off after a while — a stand-in for a pulled
// pin in test levels (a plain bar that lets go of what it holds at a set time).
#include "engine/scene/ComponentType.h"

class TimedRelease : public qm::Component {
public:
    float after = 1.0f;

    void Start() override;
    void Release();
    static void Describe(qm::FieldTable<TimedRelease>& f)
    {
        f.Field("after", &TimedRelease::after).Method("Release", &TimedRelease::Release);
    }
};
