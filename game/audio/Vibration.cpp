/*
 * Passes buzz requests on to the platform's haptics and reads the stored switch at each one, so a
 * changed setting applies from the next request.
 */
#include "game/audio/Vibration.h"

#include "engine/platform/Haptics.h"
#include "engine/store/PrefStore.h"

// A switch that was never stored counts as on, as does any stored value but 0.
bool Vibration::Enabled() { return qm::Prefs::GetInt("Vibration", 1) != 0; }

void Vibration::Vibrate()
{
    if (Enabled()) qm::Haptics::Vibrate(DEFAULT_MS);
}

void Vibration::Vibrate(long milliseconds)
{
    if (Enabled()) qm::Haptics::Vibrate(milliseconds);
}

void Vibration::Vibrate(const std::vector<long>& pattern, int repeat)
{
    if (Enabled()) qm::Haptics::Vibrate(pattern, repeat);
}

void Vibration::Cancel() { qm::Haptics::Cancel(); }

bool Vibration::HasVibrator() { return qm::Haptics::Available(); }

bool Vibration::isAndroid()
{
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}
