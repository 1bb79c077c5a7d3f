#pragma once
// Impact: what a heavy hit feels like. A bomb's blast, a weight landing hard or
// something crushed under a falling chest or rock gives the view a small, short
// shake and the phone a short buzz. The shake keeps out of the win zoom, is off
// in low graphics and has its own switch ("ShakeOn"); the buzz follows the
// "Vibration" switch.
namespace impact {

enum class Kind {
    Thud,  ///< a weight or a rock landing hard
    Crush, ///< an actor crushed by a chest, a rock or a weight
    Blast, ///< a bomb going off
};

/// Shakes the camera rig (when allowed) and buzzes (when the player allows it).
void Feel(Kind kind);

/// The player's shake switch, on by default.
bool ShakeSwitchOn();
void SetShakeSwitch(bool on);

/// How far and how long a kind shakes, and how long it buzzes.
struct Strength {
    float power;   ///< world units a frame
    float seconds;
    long buzzMs;
};
Strength StrengthOf(Kind kind);

} // namespace impact
