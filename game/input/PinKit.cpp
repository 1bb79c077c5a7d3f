/*
 * Tells whether pins may be moved, which needs a live GameController that allows it, and rocks a
 * graphic about its upright angle.
 */
#include "game/input/PinKit.h"

#include <cmath>

#include "game/core/GameController.h"

namespace pins {

namespace {
constexpr float SHAKE_DEGREES = 1.5f;
constexpr float SHAKE_STEP = 0.62831855f; // π/5 per physics step
constexpr float SHAKE_END = 12.566371f;   // 4π
} // namespace

bool CanDraw() { return GameController::Instance && GameController::Instance->canDrawPin; }

qm::Routine Wobble(qm::Ref<qm::Node> graphic)
{
    float p = 0, rz = 0;
    for (bool first = true;; first = false) {
        if (!first && p >= SHAKE_END) {
            if (graphic) graphic->SetLocalRotation(0);
            co_return;
        }
        if (graphic) graphic->SetLocalRotation(rz);
        // Shown on the next pass, one physics step later; p reaches 4π after about 20 steps, two
        // full swings.
        rz = SHAKE_DEGREES * std::sin(p);
        p += SHAKE_STEP;
        co_await qm::NextPhysicsStep();
    }
}

} // namespace pins
