#pragma once
// SdlInput: turns SDL's window events into InputSystem events. The mouse is
// the finger (left button); on a touch screen the first finger down is the
// primary pointer until it lifts, and SDL's mouse events made from touches are
// ignored so that nothing counts twice. Escape and the Android back button are
// the back key.
#include <cstdint>

#include "engine/core/Math.h"

union SDL_Event;

namespace qm {

class InputSystem;

class SdlInput {
public:
    /// Feeds one SDL event; `windowSize` in pixels (touch positions come normalised). True when it was input.
    bool Feed(InputSystem& input, const SDL_Event& e, Vec2 windowSize);

private:
    std::int64_t finger_ = -1; // the primary finger, -1 when none is down
};

} // namespace qm
