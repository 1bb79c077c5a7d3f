#pragma once
// InputScript: timed pointer input for headless plays, written as text.
// Statements are separated by ';' or new lines; points are world coordinates
// "X,Y"; times are seconds from the start of the script (unscaled time):
//
//   press 1.5,2 at 0.5          the finger goes down
//   move 2,2 at 0.7             ...moves
//   release 2,2 at 0.9          ...and lifts ("release at 0.9": where it is)
//   tap 0,-3 at 2               press and release 0.05 s later
//   swipe from 0,0 to 3,0 over 0.4 at 1   press, a move every frame, release at the end
//   back at 4                   the back key
//   pull pinA at 0.5            a named shorthand the game registered
//
// A shorthand is expanded when it falls due (so it can look at the scene as it
// is then, e.g. where a pin has moved to) into plain actions timed from then.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace qm {

class Scene;
class InputSystem;

struct InputAction {
    enum Kind { Press, Move, Release, ReleaseHere, Tap, Swipe, Back, Shorthand } kind = Press;
    float time = 0;
    Vec2 from, to;
    float duration = 0;
    std::string name;              ///< shorthand word
    std::vector<std::string> args; ///< shorthand arguments
};

struct InputScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class InputScript {
public:
    /// Expands a shorthand: its arguments and the scene → plain actions, times relative to when it is due.
    /// Throwing InputScriptError reports a bad argument (logged, the statement is skipped).
    using ShorthandFn = std::function<std::vector<InputAction>(Scene&, const std::vector<std::string>& args)>;

    static constexpr float TAP_SECONDS = 0.05f;

    /// Parses `text`; throws InputScriptError naming the statement and what is wrong.
    static InputScript Parse(std::string_view text);
    /// Adds a shorthand word for every script parsed from now on (the game registers its own).
    static void RegisterShorthand(const std::string& word, ShorthandFn fn);
    static bool HasShorthand(std::string_view word);

    const std::vector<InputAction>& Actions() const { return actions_; }
    /// Adds an action (time from the script's start) to a script that may already be playing; one due
    /// before the actions already given out is given out at the next pump.
    void Append(InputAction a);
    /// Feeds `input` every event due up to `elapsed` seconds; called by InputSystem each frame.
    void Pump(InputSystem& input, Scene& scene, float elapsed);
    bool Finished() const;
    void Rewind();

private:
    struct Active { // a swipe under way
        Vec2 from, to;
        float start, duration;
    };
    void Insert(InputAction a);

    std::vector<InputAction> actions_; // sorted by time, stable
    std::size_t next_ = 0;
    std::vector<Active> swipes_;
    std::vector<InputAction> pending_; // expanded shorthands and tap releases, by time
};

} // namespace qm
