#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/Network.h"
#include "support/TempDir.h"

// In sanitizer builds: Mesa's driver, loaded and unloaded with dlopen, leaves dynamic TLS blocks that
// LeakSanitizer's exit scan can trip over (its tracer crashes on a freed block, depending only on
// where the blocks happen to lie). Not scanning dynamic TLS keeps the leak check of our own memory.
// ASAN_OPTIONS given on the command line still come after these and win.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

int main(int argc, char** argv)
{
    // Headless: no sound device, no display.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    qm::Log::SetConsoleLevel(qm::LogLevel::Warning);
    // Tests never touch the real network: whatever a setting names, only loopback is reached.
    qm::Network::SetPolicy(qm::NetPolicy::LoopbackOnly);
    // What the game writes in its data folder (the event log, ...) never lands in the user's own.
    qm::test::TempDir data;
    qm::Paths::SetDataDir(data.Path());
    testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    qm::Network::Shutdown();
    return rc;
}
