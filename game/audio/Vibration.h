#pragma once
// Vibration: buzzes the device, always gated by the player's "Vibration" switch
// (on by default). Cancel() stops a buzz whatever the switch says.
#include <vector>

class Vibration {
public:
    /// The default buzz.
    static void Vibrate();
    static void Vibrate(long milliseconds);
    /// Alternating off and on times in milliseconds, starting with an off time; `repeat` is the index
    /// to loop back to, -1 for once.
    static void Vibrate(const std::vector<long>& pattern, int repeat);
    static void Cancel();
    /// A device that can buzz is present.
    static bool HasVibrator();
    static bool isAndroid();

    /// The length of the default buzz.
    static constexpr long DEFAULT_MS = 400;

private:
    static bool Enabled();
};
