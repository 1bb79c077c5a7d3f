// The sound manager on its three real players, stepped through real frames.
// Audio is silent headless, but each AudioSource keeps its state (clip,
// volume, playing, paused, one-shots), which is what a listener would hear.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/store/PrefStore.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameController.h"
#include "support/GameFixture.h"
#include "support/SoundLog.h"
#include "support/TempDir.h"

using namespace qm;

namespace {
// The manager as the game scene has it: the real clip table, three child players.
constexpr const char* MANAGER = R"({"name": "SoundManager",
    "components": [{"$type": "SoundManager", "soundLibrary": "audio/SoundLibrary"}],
    "children": [
      {"name": "sfx", "components": [{"$type": "AudioSource"}]},
      {"name": "music", "components": [{"$type": "AudioSource", "loop": true}]},
      {"name": "lava", "components": [{"$type": "AudioSource", "clip": "lava/lava_loop", "loop": true}]}]})";
} // namespace

class SoundManagerTest : public test::GameFixture {
protected:
    // The prefab has to be on disk before LoadTemplate reads it, and a frame has to run before
    // Instance is used. The helpers below dereference Instance unchecked, so they rely on this
    // assertion.
    void SetUp() override
    {
        GameFixture::SetUp();
        assets.Write("prefabs/TestSoundManager.json", MANAGER);
        Resources::Forget();
        scene->Instantiate(*Resources::LoadTemplate("prefabs/TestSoundManager"));
        RunFrames(1);
        ASSERT_NE(SoundManager::Instance, nullptr);
    }
    SoundManager& Sm() { return *SoundManager::Instance; }
    AudioSource& Music() { return *Sm().MusicPlayer(); }
    AudioSource& Sfx() { return *Sm().SfxPlayer(); }
    // Returns a copy: the list as it was at the call, so fetch it again after running frames.
    std::vector<AudioSource::OneShot> Shots() { return Sfx().OneShots(); }
};

// A change of piece runs in two halves: the old piece fades to silence in about half a second,
// then the clip is swapped and the new one rises. A change requested meanwhile must wait for both
// halves.
TEST_F(SoundManagerTest, ChangingThePieceFadesOutAndInAndASecondFadeWaitsForTheFirst)
{
    Sm().PlayMusic(SFX::menutheme, 1.0f);
    EXPECT_EQ(Music().ClipName(), "menutheme");
    EXPECT_TRUE(Sm().IsMusicPlaying());
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);

    Sm().PlayMusic(SFX::theme, 0.6f);
    RunSeconds(0.25f);
    EXPECT_EQ(Music().ClipName(), "menutheme");
    // From 1.0 to 0 in about 0.5 s gives 0.5 after 0.25 s. At 0.25 + 0.3 = 0.55 s the swap has
    // just happened.
    EXPECT_NEAR(Music().Volume(), 0.5f, 0.06f) << "half way down after a quarter second";
    RunSeconds(0.3f);
    EXPECT_EQ(Music().ClipName(), "theme") << "silent after about half a second, then the new piece";
    EXPECT_TRUE(Sm().IsChanging());
    // The third argument asks for a swap without a fade and the fourth for keeping the play
    // position; here both are declined.
    Sm().ChangeMusic(SFX::menutheme, 0.8f, false, false); // asked while the first fade brings the theme in
    float highest = 0;
    for (int i = 0; i < 36; ++i) {
        RunFrames(1);
        // Tracking the peak catches a second fade that cuts in early, which would stop the theme
        // short of 0.6, as well as one that overshoots.
        highest = std::max(highest, Music().Volume());
    }
    EXPECT_EQ(Music().ClipName(), "theme");
    EXPECT_FLOAT_EQ(highest, 0.6f) << "the first fade ends at its own volume";
    float lowest = 1;
    bool sawMenu = false;
    for (int i = 0; i < 90; ++i) {
        RunFrames(1);
        // The lowest volume must touch zero: the piece has to be silent at the swap and not jump
        // from one to the other.
        lowest = std::min(lowest, Music().Volume());
        sawMenu = sawMenu || Music().ClipName() == "menutheme";
    }
    EXPECT_TRUE(sawMenu);
    EXPECT_FLOAT_EQ(lowest, 0.0f) << "the second fade went down from where the first left";
    EXPECT_EQ(Music().ClipName(), "menutheme");
    EXPECT_FLOAT_EQ(Music().Volume(), 0.8f);
    EXPECT_FALSE(Sm().IsChanging());
    EXPECT_TRUE(Sm().IsMusicPlaying());
}

// Asking for the current piece must not trigger a fade or a restart. The saved position proves it,
// since a restarted clip would be back near zero a frame later.
TEST_F(SoundManagerTest, AskingForThePieceAlreadyOnOnlySetsItsVolume)
{
    Sm().PlayMusic(SFX::theme, 0.6f);
    RunSeconds(1.0f);
    const float at = Music().Time();
    Sm().PlayMusic(SFX::theme, 0.3f);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.3f);
    EXPECT_FALSE(Sm().IsChanging());
    RunFrames(1);
    EXPECT_GT(Music().Time(), at) << "not restarted";
}

TEST_F(SoundManagerTest, ASwapWithoutFadeIsImmediateAndCanKeepThePosition)
{
    Sm().PlayMusic(SFX::menutheme, 1.0f);
    RunSeconds(2.0f);
    // Two seconds into the old piece, the new one starts at two seconds as well. The later swap
    // passes false for the position and begins at 0.
    Sm().ChangeMusic(SFX::theme, 0.4f, true, true);
    EXPECT_EQ(Music().ClipName(), "theme");
    EXPECT_FLOAT_EQ(Music().Volume(), 0.4f);
    EXPECT_NEAR(Music().Time(), 2.0f, 0.05f) << "from where the other piece was";
    EXPECT_FALSE(Sm().IsChanging());
    Sm().ChangeMusic(SFX::menutheme, 0.9f, true, false);
    EXPECT_EQ(Music().ClipName(), "menutheme");
    EXPECT_FLOAT_EQ(Music().Time(), 0.0f) << "from its start";
    EXPECT_TRUE(Sm().IsMusicPlaying());
}

// StopMusic lowers the volume to 0.1 and keeps playing, while PauseMusic really halts.
// ContinueMusic undoes either one, but returns to 0.5 and not to the 1.0 the piece was started
// with.
TEST_F(SoundManagerTest, StopMusicDucksWithoutStoppingAndContinueBringsItBack)
{
    Sm().PlayMusic(SFX::menutheme, 1.0f);
    Sm().StopMusic();
    EXPECT_FLOAT_EQ(Music().Volume(), 0.1f);
    EXPECT_TRUE(Sm().IsMusicPlaying());
    Sm().ContinueMusic();
    EXPECT_FLOAT_EQ(Music().Volume(), 0.5f);
    Sm().PauseMusic();
    EXPECT_FALSE(Sm().IsMusicPlaying());
    Sm().ContinueMusic();
    EXPECT_TRUE(Sm().IsMusicPlaying());
    // Returns the volume that was in force before the change, so a caller can put it back later.
    EXPECT_FLOAT_EQ(Sm().ChangeVolumn(0.7f), 0.5f);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.7f);
}

// With music off, PlayMusic still loads its piece but holds it paused, whereas ChangeMusic is
// ignored altogether. That leaves ContinueMusic something to start once the switch is on again.
TEST_F(SoundManagerTest, WithMusicOffThePieceWaitsPausedAtItsStartForContinue)
{
    Prefs::SetInt("MusicOn", 0);
    Sm().PlayMusic(SFX::menutheme, 1.0f);
    EXPECT_EQ(Music().ClipName(), "menutheme");
    EXPECT_TRUE(Music().IsPaused());
    EXPECT_FALSE(Sm().IsMusicPlaying());
    Sm().ChangeMusic(SFX::theme, 0.6f, false, false);
    // Longer than a whole fade, so a change that was merely late would show up here.
    RunSeconds(1.5f);
    EXPECT_EQ(Music().ClipName(), "menutheme") << "no change while music is off";
    EXPECT_FLOAT_EQ(Music().Time(), 0.0f);

    Prefs::SetInt("MusicOn", 1);
    Sm().ContinueMusic();
    EXPECT_TRUE(Sm().IsMusicPlaying());
    RunSeconds(0.5f);
    EXPECT_NEAR(Music().Time(), 0.5f, 0.05f) << "from its start position";
}

TEST_F(SoundManagerTest, MusicSwitchedOffDuringAFadeLeavesTheNewPiecePaused)
{
    Sm().PlayMusic(SFX::menutheme, 1.0f);
    Sm().PlayMusic(SFX::theme, 0.6f);
    // At 0.2 s the old piece is still fading out, so the switch goes off before the clips are
    // swapped. The fade must still finish its swap, yet leave the new piece paused.
    RunSeconds(0.2f);
    Prefs::SetInt("MusicOn", 0); // what the settings' music switch does
    Sm().PauseMusic();
    RunSeconds(1.5f);
    EXPECT_EQ(Music().ClipName(), "theme");
    EXPECT_FALSE(Sm().IsMusicPlaying()) << "switched off means silent";
    EXPECT_FALSE(Sm().IsChanging());
    Prefs::SetInt("MusicOn", 1);
    Sm().ContinueMusic();
    EXPECT_TRUE(Sm().IsMusicPlaying());
}

TEST_F(SoundManagerTest, OneShotsPlayAtTheirVolumeAndDelayedOnesAfterTheirGameTimeALittleLouder)
{
    Sm().PlaySFX(SFX::dragpin, 1.0f, 0);
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_EQ(Shots()[0].clip.Name(), "dragpin");
    EXPECT_FLOAT_EQ(Shots()[0].volumeScale, 1.0f);

    // A delayed effect plays at one and a half times its volume: 0.3 * 1.5 = 0.45, as checked
    // below.
    Sm().PlaySFX(SFX::smoke, 0.3f, 0.5f);
    RunSeconds(0.45f);
    for (const auto& s : Shots()) EXPECT_NE(s.clip.Name(), "smoke") << "not before its delay";
    // One real second passes with game time frozen and must not use up the delay. Afterwards 0.45
    // + 0.1 = 0.55 s of game time is just past the 0.5 s asked for.
    Time::SetTimeScale(0);
    RunSeconds(1.0f);
    for (const auto& s : Shots()) EXPECT_NE(s.clip.Name(), "smoke") << "the delay is game time";
    Time::SetTimeScale(1);
    RunSeconds(0.1f);
    const auto shots = Shots();
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.back().clip.Name(), "smoke");
    EXPECT_NEAR(shots.back().volumeScale, 0.45f, 1e-5f);

    // Effects overlap freely on the one player.
    Sm().PlaySFX(SFX::drop, 1.0f, 0);
    Sm().PlaySFX(SFX::drop, 0.8f, 0);
    EXPECT_GE(Shots().size(), 3u);
}

TEST_F(SoundManagerTest, EffectsOffDropsEffectsInsteadOfQueueingThem)
{
    // The switch is consulted when an effect is requested and not when its delay runs out. The
    // trap sound therefore still comes, while the delayed ice, requested after the switch went
    // off, does not.
    Sm().PlaySFX(SFX::trap, 0.8f, 0.3f); // asked while on: plays even if switched off meanwhile
    Prefs::SetInt("SoundOn", 0);
    Sm().PlaySFX(SFX::clickSFX, 1.0f, 0);
    Sm().PlaySFX(SFX::ice, 1.0f, 0.2f);
    Sm().PlayWinClip(0.8f);
    Sm().PlayLavaSource();
    EXPECT_TRUE(Shots().empty());
    EXPECT_FALSE(Sm().LavaSource()->IsPlaying());
    Prefs::SetInt("SoundOn", 1);
    // Past both delays, 0.2 and 0.3 s, so anything wrongly queued would have played by now.
    RunSeconds(0.5f);
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 1u) << "nothing asked while off comes later";
    EXPECT_EQ(shots[0].clip.Name(), "trap");
}

TEST_F(SoundManagerTest, AnEffectWithoutAClipIsSilent)
{
    // Covers three ways to have no clip: no row for the effect, a row whose file does not load,
    // and an empty clip passed in directly with a delay.
    Sm().soundLibrary.clips.erase(std::remove_if(Sm().soundLibrary.clips.begin(), Sm().soundLibrary.clips.end(),
                                                 [](const Sound& s) { return s.name == SFX::slice; }),
                                  Sm().soundLibrary.clips.end());
    // The last row for an effect wins, so this broken row hides the good one for drop without
    // removing it.
    Sm().soundLibrary.clips.push_back({SoundClip::Load("no/such/clip"), SFX::drop});
    Sm().PlaySFX(SFX::slice, 1.0f, 0);
    Sm().PlaySFX(SFX::drop, 1.0f, 0);
    Sm().PlaySFX(SoundClip(), 1.0f, 0.5f);
    RunSeconds(0.6f);
    EXPECT_TRUE(Shots().empty());
}

TEST_F(SoundManagerTest, TheLavaLoopFollowsTheEffectsSwitchAndStopSfxCutsEverything)
{
    Sm().PlayLavaSource();
    EXPECT_TRUE(Sm().LavaSource()->IsPlaying());
    EXPECT_EQ(Sm().LavaSource()->ClipName(), "lava/lava_loop");
    RunSeconds(6.0f);
    EXPECT_TRUE(Sm().LavaSource()->IsPlaying()) << "it loops";
    Sm().PlaySFX(SFX::clap, 1.0f, 0);
    Sm().PlayMusic(SFX::menutheme, 1.0f);
    // Clears the running one-shots and halts the lava loop together, but must not touch the music
    // player.
    Sm().StopSFX();
    EXPECT_TRUE(Shots().empty());
    EXPECT_FALSE(Sm().LavaSource()->IsPlaying());
    EXPECT_TRUE(Sm().IsMusicPlaying()) << "the effects switch leaves the music alone";
}

// A second copy of the prefab must not take over Instance, or callers would switch to other
// players halfway through.
TEST_F(SoundManagerTest, ASecondManagerStaysSilent)
{
    SoundManager* first = &Sm();
    scene->Instantiate(*Resources::LoadTemplate("prefabs/TestSoundManager"));
    RunFrames(1);
    EXPECT_EQ(SoundManager::Instance, first);
}

// The clip table the game ships, and what a designer's mistakes in it look like.
TEST(SoundLibraryAsset, EveryEffectAndEveryFamilyHasAClipThatLoads)
{
    const SoundLibrary lib = SoundLibrary::Load("audio/SoundLibrary");
    for (int i = 0; i < SFX_COUNT; ++i) {
        const SoundClip c = lib.GetClip(static_cast<SFX>(i));
        EXPECT_TRUE(c) << SoundLibrary::SFXName(static_cast<SFX>(i)) << " has no clip that loads";
        EXPECT_GT(c.Length(), 0.0f) << SoundLibrary::SFXName(static_cast<SFX>(i));
    }
    for (const auto* family : {&lib.coinClips, &lib.coinDestroyClips, &lib.killClips, &lib.winClips, &lib.loseClips,
                               &lib.waterClips, &lib.lavaClips}) {
        ASSERT_FALSE(family->empty());
        for (const SoundClip& c : *family) EXPECT_TRUE(c);
    }
    // Kill clips are fetched by index. The last valid one is 2, and an index past the end gives an
    // empty clip instead of failing.
    EXPECT_TRUE(lib.GetKillClip(2));
    EXPECT_FALSE(lib.GetKillClip(3));
}

TEST(SoundLibraryAsset, TheLastRowForAnEffectWins)
{
    // A row may name its effect by text or by number. The test needs 23 to be the enum value of
    // drop, so reordering SFX would break it.
    const SoundLibrary lib = SoundLibrary::FromJson(
        nlohmann::json::parse(R"({"clips": [{"name": "drop", "clip": "drop"}, {"name": 23, "clip": "smoke"}]})"), "t");
    EXPECT_EQ(lib.GetClip(SFX::drop).Name(), "smoke");
    EXPECT_FALSE(lib.GetClip(SFX::clap));
}

TEST(SoundLibraryAsset, AMissingOrBrokenTableIsAnErrorNamingItsFile)
{
    test::TempDir dir;
    dir.Write("audio/Broken.json", "{ \"clips\": [ ");
    Resources::SetRoots({dir.Path(), QM_GENERATED_ASSETS, QM_SOURCE_ASSETS});
    // The inner catch checks that the message names the file, then rethrows so that EXPECT_THROW
    // can check the type.
    EXPECT_THROW(
        {
            try {
                SoundLibrary::Load("audio/Nowhere");
            } catch (const FieldError& e) {
                EXPECT_NE(std::string(e.what()).find("audio/Nowhere.json"), std::string::npos) << e.what();
                throw;
            }
        },
        FieldError);
    EXPECT_THROW(SoundLibrary::Load("audio/Broken"), FieldError);
    // The roots are shared by later tests, and the temporary folder goes away with `dir`, so the
    // usual pair is put back.
    Resources::SetRoots({QM_GENERATED_ASSETS, QM_SOURCE_ASSETS});
}

struct BadLibrary {
    const char* label;
    const char* json;
    const char* says;
};

class SoundLibraryErrors : public testing::TestWithParam<BadLibrary> {};

// Each message must name both the file and the entry. FAIL is reached just when FromJson accepts
// the bad table.
TEST_P(SoundLibraryErrors, NameTheEntryAtFault)
{
    try {
        SoundLibrary::FromJson(nlohmann::json::parse(GetParam().json), "audio/Bad.json");
        FAIL() << "accepted";
    } catch (const FieldError& e) {
        EXPECT_NE(std::string(e.what()).find("audio/Bad.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
    }
}

// Effect names are case sensitive: "dragPin" is refused although "dragpin" exists. The number case
// relies on 28 lying outside the enum, so adding effects can make it valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundLibraryErrors,
    testing::Values(BadLibrary{"UnknownEffect", R"({"clips": [{"name": "dragPin", "clip": "dragpin"}]})", "'dragPin' is no sound effect"},
                    BadLibrary{"NumberOutOfRange", R"({"clips": [{"name": 28, "clip": "x"}]})", "clips item 0"},
                    BadLibrary{"MisspeltFamily", R"({"coinclips": ["coin/coin_1"]})", "unknown entry 'coinclips'"},
                    BadLibrary{"FamilyNotAList", R"({"winClips": "win/win_1"})", "'winClips' must be a list"},
                    BadLibrary{"ClipNotText", R"({"lavaClips": [3]})", "lavaClips item 0"}),
    [](const testing::TestParamInfo<BadLibrary>& i) { return std::string(i.param.label); });

// The game's own use: the home screen's music, then a level's, ducked at the verdict.
class GameMusic : public test::GameFixture {};

TEST_F(GameMusic, TheHomeMusicFadesIntoTheLevelMusicWhichTheVerdictDucks)
{
    StartGame();
    AudioSource& music = *SoundManager::Instance->MusicPlayer();
    EXPECT_EQ(music.ClipName(), "menutheme");
    EXPECT_TRUE(music.IsPlaying());
    WriteLevel(GameMode::Block, 1);
    test::SoundLog heard;
    GameController::Instance->SetUp(1, GameMode::Block, false, false);
    // Long enough for the home music to fade out and the level music to fade in to its 0.6.
    RunSeconds(1.2f);
    EXPECT_EQ(music.ClipName(), "theme");
    EXPECT_NEAR(music.Volume(), 0.6f, 0.01f);
    GameController::Instance->GameOver();
    EXPECT_TRUE(music.IsPlaying());
    // The same 0.1 that StopMusic leaves: the verdict ducks the music and does not halt it.
    EXPECT_FLOAT_EQ(music.Volume(), 0.1f);
    EXPECT_EQ(heard.CountPrefix("lose/"), 1) << "a clip of the lose family";
    EXPECT_EQ(heard.Entries().back().volume, 0.8f);
}

TEST_F(GameMusic, AHeadlessRunOpensNoSoundDeviceAndReadsNoSampleYetEverySourceKeepsTime)
{
    StartGame();
    AudioSource& music = *SoundManager::Instance->MusicPlayer();
    WriteLevel(GameMode::Block, 1);
    test::SoundLog heard;
    GameController::Instance->SetUp(1, GameMode::Block, false, false);
    RunSeconds(1.2f);
    GameController::Instance->GameOver();
    RunSeconds(0.5f);
    ASSERT_FALSE(heard.Entries().empty());
    EXPECT_FALSE(AudioDevice::Available());
    // SDL_WasInit returns 0 for a subsystem that was not started, which checks SDL itself and not
    // just the game's own flag.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio system was started in a headless run";
    EXPECT_EQ(music.Clip().Chunk(), nullptr) << "samples were read for a clip nobody hears";
    EXPECT_NEAR(music.Clip().Length(), 33.1f, 1.0f) << "the length comes from the file's header";
    // 1.2 + 0.5 = 1.7 s have run, and the theme came in after about 0.5 s of fading, which leaves
    // about 1.2 s on its clock.
    EXPECT_NEAR(music.Time(), 1.2f, 0.6f) << "the level music keeps its own clock";
}
