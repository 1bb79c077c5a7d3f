#pragma once
// The game scene at its home screen, pressed like a finger on the 1080 × 1920
// screen: taps go through the input system to whatever interface element is on top.
#include <string>

#include "engine/ui/UILabel.h"
#include "support/GameFixture.h"

namespace qm::test {

class MenuStage : public GameFixture {
protected:
    /// Starts the game and lets the home screen finish appearing.
    void StartAtHome();
    SceneObject* Obj(const std::string& pathBelowGame);
    UILabel* Label(const std::string& pathBelowGame);
    /// Presses and releases the centre of an interface element, then lets its effects run.
    void TapOn(const std::string& pathBelowGame);
    bool Shown(const std::string& pathBelowGame);
};

} // namespace qm::test
