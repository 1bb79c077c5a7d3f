// The win screen through the real mixer: the level won, the win clip, the
// applause, two fireworks and a coin starting together, played in real time
// into SDL's disk driver, which writes exactly what a speaker would be sent.
// Not one sample of that file may reach full scale.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundClip.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "support/GameFixture.h"
#include "support/SoundLog.h"

using namespace qm;

namespace {

class WinMix : public test::GameFixture {
protected:
    /// Frames at the speed a player sees them, so that the mixer hears the game's own timing.
    void PlayFor(float seconds)
    {
        const auto frame = std::chrono::microseconds(1000000 / 60);
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            scene->Frame(1.0f / 60);
            next += frame;
            std::this_thread::sleep_until(next);
        }
    }
};

} // namespace

TEST_F(WinMix, TheWinScreensSoundsLeaveTheMixerWithoutAFullScaleSample)
{
    const std::string file = data.File("mix.f32");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    AudioDevice::Enable();
    ASSERT_TRUE(AudioDevice::Available()) << "SDL's disk driver opens a device that writes to a file";

    StartGame();
    WriteLevel(GameMode::Block, 1);
    GameController::Instance->SetUp(1, GameMode::Block, false, false);
    SoundClip::WaitForLoader();
    PlayFor(1.0f);
    test::SoundLog heard;
    GameController::Instance->levelManager->selectedLevelMap->Finish();
    PlayFor(4.5f); // the win panel comes 1.5 s after the win, and its sounds ring out
    const float raw = AudioDevice::MixPeak();
    AudioDevice::Close(); // the driver has written everything when the device closes

    EXPECT_EQ(heard.CountPrefix("win/"), 1);
    EXPECT_EQ(heard.Count(SFX::clap), 1);
    EXPECT_EQ(heard.Count(SFX::firework), 2) << "the win panel's and the fireworks' own";
    EXPECT_GE(heard.CountPrefix("coin/"), 1);

    std::ifstream f(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(f)), {});
    std::vector<float> samples(bytes.size() / sizeof(float)); // the device's format: float stereo
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    ASSERT_GT(samples.size(), 44100u * 2 * 4) << "about five seconds of stereo were written";
    float peak = 0;
    std::size_t full = 0;
    for (float x : samples) {
        peak = std::max(peak, std::fabs(x));
        full += std::fabs(x) >= 1.0f;
    }
    RecordProperty("mix_peak_before_limiter", std::to_string(raw));
    RecordProperty("mix_peak", std::to_string(peak));
    EXPECT_GT(peak, 0.1f) << "the win screen was heard";
    EXPECT_EQ(full, 0u) << "samples at full scale; the loudest is " << peak << " (the sum before the limiter reached " << raw << ")";
    EXPECT_LE(peak, AudioDevice::CEILING + 1e-4f);
}
