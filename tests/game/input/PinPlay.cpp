/*
 * Runs a pin level inside the game scene and gives tests a grip on it: live objects, scripted
 * input and counts of sound effects. Play reads a fixture file and passes its text to PlayText,
 * which swaps the map type for the recording one, writes the result where LevelManager's override
 * path points and calls SetUp. Live and PinNamed search the map stored there, so a level has to be
 * played before either is used.
 */
#include "game/input/PinPlay.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"

using namespace qm;

QM_COMPONENT(DragRecordingMap)

namespace {
// Counts the effects that start on the sound manager's effect player: a start is a one-shot of a clip
// that was not sounding in the previous frame's count.
class SoundWatcher : public Component {
public:
    std::map<std::string, int> starts;
    void LateUpdate() override
    {
        std::map<std::string, int> now;
        if (SoundManager::Instance && SoundManager::Instance->SfxPlayer()) {
            for (const auto& shot : SoundManager::Instance->SfxPlayer()->OneShots()) ++now[shot.clip.Name()];
        }
        // Only a rise over the previous frame counts as a start: going from 1 sounding shot to 3
        // adds 2, while a shot that keeps sounding adds nothing. A clip missing from `last` reads
        // as 0.
        for (auto& [clip, n] : now) {
            if (n > last[clip]) starts[clip] += n - last[clip];
        }
        last = std::move(now);
    }

private:
    std::map<std::string, int> last;
};
QM_COMPONENT(SoundWatcher)
} // namespace

void PinPlay::TearDown()
{
    // The override path is static and outlives the scene, so it is cleared here or the next test
    // would inherit this level.
    LevelManager::overridePath.clear();
    GameFixture::TearDown();
}

void PinPlay::Play(const std::string& name)
{
    std::ifstream in(std::string(QM_TEST_FIXTURES) + "/levels/" + name + ".json");
    ASSERT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    PlayText(text.str());
}

void PinPlay::PlayText(std::string level)
{
    StartGame();
    ConnectPointer(*scene);
    const std::string rules = "\"SimpleLevelMap\"";
    // The swap below needs the quoted type name in the text; without this check, replace would
    // throw on npos.
    ASSERT_NE(level.find(rules), std::string::npos);
    level.replace(level.find(rules), rules.size(), "\"DragRecordingMap\"");
    LevelManager::overridePath = assets.Write("levels/fixture.json", level);
    GameController::Instance->SetUp(1, GameMode::Block, false, false);
    RunFrames(2);
    map = dynamic_cast<DragRecordingMap*>(LevelManager::Instance->selectedLevelMap.Get());
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(GameController::Instance->canDrawPin);
    watcher = scene->CreateObject("sound watcher")->AddComponent<SoundWatcher>();
}

SceneObject& PinPlay::Live(const std::string& path)
{
    // Paths start at the live content's root, and a level without content fails the same way as an
    // unknown path.
    Node* n = map->content ? map->content->node().Find(path) : nullptr;
    if (!n) throw std::runtime_error("no '" + path + "' in the live copy");
    return n->object();
}

TouchPin& PinPlay::PinNamed(const std::string& name)
{
    auto* p = Live("Dynamic/" + name).GetComponent<TouchPin>();
    if (!p) throw std::runtime_error("'" + name + "' is no pin");
    return *p;
}

void PinPlay::Input(const std::string& script)
{
    scene->System<InputSystem>().Play(std::make_shared<InputScript>(InputScript::Parse(script)));
}

int PinPlay::SoundCount(SFX sfx) const
{
    if (!SoundManager::Instance || !watcher) return 0;
    const std::string clip = SoundManager::Instance->soundLibrary.GetClip(sfx).Name();
    auto it = static_cast<SoundWatcher*>(watcher.Get())->starts.find(clip);
    return it == static_cast<SoundWatcher*>(watcher.Get())->starts.end() ? 0 : it->second;
}

void PinPlay::ExpectSounds(SFX sfx, int n) const { EXPECT_EQ(SoundCount(sfx), n) << "sound effect " << static_cast<int>(sfx); }
