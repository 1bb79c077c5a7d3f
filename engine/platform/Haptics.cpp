/*
 * Plays single buzzes and timed patterns on a replaceable backend, which is created as an SDL one
 * when first needed. All calls share one static State holding the backend and the pattern's
 * position. Vibrate with a pattern only stores it; Update, called each frame with a clock in
 * seconds, starts the buzzes as they fall due. A single buzz, Cancel and a change of backend each
 * end the running pattern.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace qm {
namespace {

// The first haptic device with rumble, else the first game controller that can rumble.
class SdlHaptics : public HapticsBackend {
public:
    ~SdlHaptics() override
    {
        // Devices are closed before the subsystems they belong to are shut down, and the
        // subsystems only if Open managed to start them.
        if (haptic_) SDL_HapticClose(haptic_);
        if (pad_) SDL_GameControllerClose(pad_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    }
    bool Available() override
    {
        Open();
        return haptic_ || pad_;
    }
    void Rumble(std::uint32_t ms) override
    {
        Open();
        if (haptic_) SDL_HapticRumblePlay(haptic_, 1.0f, ms);
        else if (pad_) SDL_GameControllerRumble(pad_, 0xFFFF, 0xFFFF, ms);
    }
    void Stop() override
    {
        // Doesn't call Open: if no device was opened, nothing can be buzzing, so SDL need not be
        // started just to stop it.
        if (haptic_) SDL_HapticRumbleStop(haptic_);
        else if (pad_) SDL_GameControllerRumble(pad_, 0, 0, 0);
    }

private:
    // Searches for a device on the first request only. The outcome, even a failure, holds for the
    // life of this object, so a controller plugged in later is not picked up.
    void Open()
    {
        if (tried_) return;
        tried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Info("haptics: none (", SDL_GetError(), ")");
            return;
        }
        initialised_ = true;
        for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
            SDL_Haptic* h = SDL_HapticOpen(i);
            // SDL plays a rumble only after SDL_HapticRumbleInit succeeded, so a device counts as
            // found only then; one that fails a step is closed again and the search goes on.
            if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) haptic_ = h;
            else if (h) SDL_HapticClose(h);
        }
        // Skipped entirely when a haptic device was found, so at most one of `haptic_` and `pad_`
        // is set.
        for (int i = 0; i < SDL_NumJoysticks() && !haptic_ && !pad_; ++i) {
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* c = SDL_GameControllerOpen(i);
            if (c && SDL_GameControllerHasRumble(c) == SDL_TRUE) pad_ = c;
            else if (c) SDL_GameControllerClose(c);
        }
        Log::Info(haptic_ ? "haptics: rumble device" : pad_ ? "haptics: controller rumble" : "haptics: none");
    }

    bool tried_ = false, initialised_ = false;
    SDL_Haptic* haptic_ = nullptr;
    SDL_GameController* pad_ = nullptr;
};

struct State {
    std::unique_ptr<HapticsBackend> backend;
    std::vector<long> pattern;
    int repeat = -1;
    std::size_t next = 0;   ///< the pattern entry to start next
    double nextAt = -1;     ///< when it starts (clock of Update), -1: on the next Update
    bool running = false;
};

State& S()
{
    static State s;
    return s;
}

HapticsBackend& Backend()
{
    State& s = S();
    if (!s.backend) s.backend = std::make_unique<SdlHaptics>();
    return *s.backend;
}

} // namespace

bool Haptics::Available() { return Backend().Available(); }

void Haptics::Vibrate(long milliseconds)
{
    // Ended first, so that Update doesn't start the pattern's next entry over this buzz.
    S().running = false;
    if (milliseconds <= 0) return;
    Backend().Rumble(static_cast<std::uint32_t>(milliseconds));
}

void Haptics::Vibrate(const std::vector<long>& pattern, int repeat)
{
    State& s = S();
    s.pattern = pattern;
    // An index outside the pattern becomes -1, which lets Update use any non-negative `repeat` as
    // an index unchecked. With 4 entries, 3 is kept and 4 becomes -1.
    s.repeat = repeat >= 0 && repeat < static_cast<int>(pattern.size()) ? repeat : -1;
    s.next = 0;
    // The start time is unknown here, as the clock comes in with Update; its next call fills it
    // in.
    s.nextAt = -1;
    s.running = !pattern.empty();
}

void Haptics::Cancel()
{
    S().running = false;
    Backend().Stop();
}

// Starts every entry that is due by `now`. For {0, 100, 50, 200} played once from 10.0: the empty
// pause and the 100 ms buzz both start at 10.0, the pause at 10.1, the 200 ms buzz at 10.15, and
// the pattern ends at 10.35.
void Haptics::Update(double now)
{
    State& s = S();
    if (!s.running) return;
    if (s.nextAt < 0) s.nextAt = now;
    // Entries at even indices are pauses, odd ones buzzes; several short ones may fall in one frame.
    while (s.running && now >= s.nextAt) {
        if (s.next >= s.pattern.size()) {
            if (s.repeat < 0) {
                s.running = false;
                return;
            }
            s.next = static_cast<std::size_t>(s.repeat);
        }
        // Negative lengths count as 0, so `nextAt` never moves backwards.
        const long ms = std::max(0L, s.pattern[s.next]);
        // Whether an entry buzzes depends on its index in the pattern, so looping back to an odd
        // index begins with a buzz.
        if (s.next % 2 == 1 && ms > 0) Backend().Rumble(static_cast<std::uint32_t>(ms));
        // Added to the planned time and not to `now`, so late frames don't stretch the pattern.
        s.nextAt += static_cast<double>(ms) / 1000.0;
        ++s.next;
        // A looping pattern of zero lengths would spin here for ever.
        if (s.repeat >= 0 && s.next >= s.pattern.size() && s.nextAt <= now) {
            long loop = 0;
            // Only the part from `repeat` on is played again, so only its length matters: {0, 100,
            // 0} with repeat 2 buzzes once and then stops here.
            for (std::size_t i = static_cast<std::size_t>(s.repeat); i < s.pattern.size(); ++i) loop += std::max(0L, s.pattern[i]);
            if (loop == 0) {
                s.running = false;
                return;
            }
        }
    }
}

bool Haptics::PatternRunning() { return S().running; }

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend)
{
    State& s = S();
    // The new backend starts idle; a pattern begun on the old one doesn't carry over.
    s.running = false;
    s.backend = std::move(backend);
}

} // namespace qm
