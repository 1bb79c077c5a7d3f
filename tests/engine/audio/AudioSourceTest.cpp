// Audio sources in the headless engine (SDL's dummy audio driver): what a caller
// observes of play, loop, pause, stop, volume and one-shots, and that a missing
// clip is silence rather than a failure.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "support/TempDir.h"
#include "support/WavWriter.h"

using namespace qm;

namespace {

// Step length for running the scene. Positions are compared within two such steps, since a clip's
// time advances frame by frame.
constexpr float FRAME = 1.0f / 60.0f;

// Gives each test its own scene with one source on an object called "speaker". The two tone files
// are written once for the whole suite and shared, because the tests only read them.
class AudioSourceTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new test::TempDir();
        // Clip names are paths below "sounds" without the extension, so this file loads as
        // "test/half".
        ASSERT_TRUE(test::WriteToneWav(dir->File("sounds/test/half.wav"), 0.5f));
        ASSERT_TRUE(test::WriteToneWav(dir->File("sounds/test/two.wav"), 2.0f, 330.0f));
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override
    {
        // Keeps the global roots so that TearDown can restore them for tests outside this fixture.
        savedRoots = Resources::Roots();
        Resources::SetRoots({dir->Path()});
        source = scene.CreateObject("speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override { Resources::SetRoots(savedRoots); }

    static SoundClip Half() { return SoundClip::Load("test/half"); }
    static SoundClip Two() { return SoundClip::Load("test/two"); }

    // Static, because the suite-wide set-up and tear-down have no test object to store it in.
    static inline test::TempDir* dir = nullptr;
    std::vector<std::string> savedRoots;
    Scene scene;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipsKnowTheirNameAndLength)
{
    EXPECT_EQ(Half().Name(), "test/half");
    EXPECT_NEAR(Half().Length(), 0.5f, 1e-3f);
    // Loads the same name twice and compares the results.
    EXPECT_EQ(Half(), Half()) << "one name, one shared clip";
}

TEST_F(AudioSourceTest, PlayOnceSoundsForTheClipLengthThenEnds)
{
    source->SetClip(Half());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->ClipName(), "test/half");
    scene.RunFor(0.3f, FRAME);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.3f, 2 * FRAME);
    // 0.6 s in total, past the clip's 0.5 s. After the end the position is back at 0, not at the
    // clip's length.
    scene.RunFor(0.3f, FRAME);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(source->ClipName(), "test/half") << "the clip stays on the source after it ends";
}

TEST_F(AudioSourceTest, LoopWrapsAroundAndKeepsPlaying)
{
    source->SetClip(Half());
    source->SetLoop(true);
    source->Play();
    scene.RunFor(1.2f, FRAME);
    EXPECT_TRUE(source->IsPlaying());
    // 1.2 s are two full passes of 0.5 s plus 0.2 s.
    EXPECT_NEAR(source->Time(), 0.2f, 2 * FRAME);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndResumeGoesOnFromIt)
{
    source->SetClip(Two());
    source->Play();
    scene.RunFor(0.5f, FRAME);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Longer than the 1.5 s left of the clip, so a pause that let time run on would end it.
    scene.RunFor(3.0f, FRAME);
    EXPECT_NEAR(source->Time(), 0.5f, 2 * FRAME) << "a paused clip neither moves nor ends";
    source->Resume();
    EXPECT_TRUE(source->IsPlaying());
    scene.RunFor(0.5f, FRAME);
    // 0.5 s before the pause plus 0.5 s after it; the 3 s in between do not count.
    EXPECT_NEAR(source->Time(), 1.0f, 2 * FRAME);
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndEveryOneShot)
{
    // This test counts what really sounds on the device, so it needs one that is open, not just
    // the source's own state.
    AudioDevice::Enable();
    ASSERT_TRUE(AudioDevice::Available()) << "the dummy driver gives a device that plays into nothing";
    Half().Chunk();
    Two().Chunk();
    SoundClip::WaitForLoader(); // the clips are converted before they play, as the game's are at boot
    source->SetClip(Two());
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Half());
    source->PlayOneShot(Two(), 0.5f);
    // The looping clip and the two one-shots sound together, which makes three.
    EXPECT_GE(AudioDevice::PlayingCount(), 3);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    EXPECT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(AudioDevice::PlayingCount(), 0) << "the device still sounds";
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn)
{
    source->PlayOneShot(Half());
    scene.RunFor(0.2f, FRAME);
    source->PlayOneShot(Half());
    scene.RunFor(0.4f, FRAME); // the first has ended, the second has 0.1 s left
    EXPECT_TRUE(source->IsPlaying());
    scene.RunFor(0.2f, FRAME);
    // The second one-shot began at 0.2 s and ended at 0.7 s; the scene now stands at 0.8 s.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->ClipName(), "") << "one-shots do not become the source's clip";
}

// Volumes are limited to the range 0 to 1: 1.7 becomes 1 and -0.2 becomes 0. Even at volume 0 the
// clip keeps playing.
TEST_F(AudioSourceTest, VolumeIsClampedAndDoesNotDisturbPlayback)
{
    source->SetClip(Half());
    source->Play();
    source->SetVolume(1.7f);
    EXPECT_EQ(source->Volume(), 1.0f);
    source->SetVolume(-0.2f);
    EXPECT_EQ(source->Volume(), 0.0f);
    source->SetVolume(0.25f);
    EXPECT_EQ(source->Volume(), 0.25f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SoundGoesOnWhileGameTimeIsStopped)
{
    source->SetClip(Half());
    source->Play();
    // Stops game time, yet the 0.5 s clip must still finish within the 0.6 s run, so sound does
    // not follow the time scale.
    scene.clock().timeScale = 0;
    scene.RunFor(0.6f, FRAME);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SeekingBeforePlayStartsThereAndChangingTheClipStopsIt)
{
    source->SetClip(Two());
    // A position set while nothing plays is kept as the starting point for the next Play.
    source->SetTime(1.5f);
    source->Play();
    EXPECT_NEAR(source->Time(), 1.5f, 1e-4f);
    scene.RunFor(0.6f, FRAME);
    EXPECT_FALSE(source->IsPlaying()) << "0.5 s were left of the clip";

    // Plays again, so that the clip is changed on a source that is really sounding.
    source->Play();
    source->SetClip(Half());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->ClipName(), "test/half");
}

// Deactivation ends the current clip and also blocks new one-shots for as long as the object is
// inactive.
TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItsSound)
{
    source->SetClip(Two());
    source->Play();
    source->object().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->PlayOneShot(Half());
    EXPECT_FALSE(source->IsPlaying()) << "an inactive source stays silent";
}

TEST_F(AudioSourceTest, AMissingClipIsSilenceNotAnError)
{
    Log::Capture(true);
    // Compared again at the end, since a missing clip may add a warning but must not raise the
    // error count.
    const int errors = Log::ErrorCount();
    SoundClip missing = SoundClip::Load("test/no-such-sound");
    // The failed load yields an empty clip that tests as false, and the source accepts it in each
    // of the calls below without playing anything.
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Name(), "");
    source->PlayOneShot(missing);
    source->SetClip(missing);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    scene.RunFor(0.1f, FRAME);

    // Repeats the case through a template, where the clip is named in data and would start by
    // itself on awake.
    auto t = Template::FromJson(
        {{"name", "root"},
         {"children", {{{"name", "speaker"}, {"components", {{{"$type", "AudioSource"}, {"clip", "test/no-such-sound"}, {"playOnAwake", true}}}}}}}},
        "speaker.json");
    SceneObject* o = scene.Instantiate(*t);
    auto* s = o->node().Find("speaker")->object().GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->IsPlaying());
    // Covers both ways of asking for the missing clip, from code and from the template.
    EXPECT_EQ(Log::ErrorCount(), errors);
    EXPECT_NE(Log::Captured().find("test/no-such-sound"), std::string::npos) << "the missing name is logged as a warning";
    Log::Capture(false);
}

TEST_F(AudioSourceTest, TemplateSetsClipLoopAndVolumeAndPlaysOnAwake)
{
    auto t = Template::FromJson({{"name", "music"},
                                 {"components",
                                  {{{"$type", "AudioSource"}, {"clip", "test/half"}, {"loop", true}, {"volume", 0.6}, {"playOnAwake", true}}}}},
                                "music.json");
    SceneObject* o = scene.Instantiate(*t);
    auto* s = o->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->ClipName(), "test/half");
    EXPECT_FLOAT_EQ(s->Volume(), 0.6f);
    // Twice the clip's length, so the source can only still be playing if the template's loop flag
    // was applied.
    scene.RunFor(1.0f, FRAME);
    EXPECT_TRUE(s->IsPlaying());
}

} // namespace
