#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

int main(int argc, char** argv)
{
    // Headless: no sound device, no display.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    qm::Log::SetConsoleLevel(qm::LogLevel::Warning);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
