/*
 * Translates one SDL event at a time into calls on the input system, which queues them. The id of
 * the finger that went down first is kept between calls, and events of other fingers are turned
 * away until it lifts.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/input/InputSystem.h"

namespace qm {

bool SdlInput::Feed(InputSystem& input, const SDL_Event& e, Vec2 windowSize)
{
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        if (e.type == SDL_MOUSEBUTTONDOWN) input.PointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        else input.PointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        input.PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Touch positions run from 0 to 1, so 0.5 across a window 1080 wide is 540.
        const Vec2 p{e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y};
        if (e.type == SDL_FINGERDOWN) {
            if (finger_ != -1) return false;
            finger_ = e.tfinger.fingerId;
            input.PointerMove(p);
            input.PointerDown(p);
            return true;
        }
        if (e.tfinger.fingerId != finger_) return false;
        if (e.type == SDL_FINGERMOTION) {
            input.PointerMove(p);
        } else {
            input.PointerUp(p);
            // A second finger still on the glass doesn't take over; the next touch pointer starts
            // with a new finger down.
            finger_ = -1;
        }
        return true;
    }
    case SDL_KEYDOWN:
        // Holding the key sends repeats, which would otherwise count as new back presses.
        if (e.key.repeat) return false;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
            input.BackKey();
            return true;
        }
        return false;
    default: return false;
    }
}

} // namespace qm
