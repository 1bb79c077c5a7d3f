#pragma once
// RetryNudge: sits on the HUD's retry button. When a level has come to rest
// with no verdict — every move made, nothing moving, nothing left to happen —
// the button starts to pulse after a few quiet seconds, so a player who is stuck
// sees the way on. Anything that moves again, or a restart, stops it. It
// changes nothing else.
#include "engine/scene/ComponentType.h"

class LevelMap;
namespace qm {
class RectTransform;
}

class RetryNudge : public qm::Component {
public:
    static constexpr float QUIET_SECONDS = 3.0f; ///< of stillness before the pulse
    static constexpr float REST_SPEED = 0.05f;   ///< m/s: slower than this counts as still
    static constexpr float REST_TURN = 0.1f;     ///< rad/s
    static constexpr float PULSE_HZ = 1.2f;
    static constexpr float PULSE_SIZE = 0.08f;   ///< of the button's size

    bool IsPulsing() const { return pulsing_; }
    /// Whether nothing can happen any more in `map`: undecided, every move made, nothing on the move.
    static bool AtRest(LevelMap& map);

    void OnDisable() override;
    void Update() override;
    static void Describe(qm::FieldTable<RetryNudge>&) {}

private:
    void StopPulse();
    qm::RectTransform* Rect();
    float quiet_ = 0;
    float phase_ = 0;
    float checkTimer_ = 0;
    bool pulsing_ = false;
};
