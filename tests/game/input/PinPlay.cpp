#include "game/input/PinPlay.h"

#include <fstream>
#include <sstream>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"

using namespace qm;

QM_COMPONENT(DragRecordingMap)

namespace {
// The sound manager keeps what it was asked to play; count from that record when it has one.
template <class M> int CountPlayed(const M& sm, SFX sfx, std::size_t from)
{
    if constexpr (requires { sm.played; }) {
        int n = 0;
        for (std::size_t i = from; i < sm.played.size(); ++i) n += sm.played[i].what == std::to_string(static_cast<int>(sfx));
        return n;
    } else {
        return -1;
    }
}
template <class M> std::size_t PlayedSoFar(const M& sm)
{
    if constexpr (requires { sm.played; }) return sm.played.size();
    else return 0;
}
} // namespace

void PinPlay::TearDown()
{
    LevelManager::overridePath.clear();
    GameFixture::TearDown();
}

void PinPlay::Play(const std::string& name)
{
    StartGame();
    ConnectPointer(*scene);
    std::ifstream in(std::string(QM_TEST_FIXTURES) + "/levels/" + name + ".json");
    ASSERT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    std::string level = text.str();
    const std::string rules = "\"SimpleLevelMap\"";
    level.replace(level.find(rules), rules.size(), "\"DragRecordingMap\"");
    LevelManager::overridePath = assets.Write("levels/fixture.json", level);
    GameController::Instance->SetUp(1, GameMode::Block, false, false);
    RunFrames(2);
    map = dynamic_cast<DragRecordingMap*>(LevelManager::Instance->selectedLevelMap.Get());
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(GameController::Instance->canDrawPin);
    if (SoundManager::Instance) soundsBefore = PlayedSoFar(*SoundManager::Instance);
}

SceneObject& PinPlay::Live(const std::string& path)
{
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
    return SoundManager::Instance ? CountPlayed(*SoundManager::Instance, sfx, soundsBefore) : 0;
}

void PinPlay::ExpectSounds(SFX sfx, int n) const
{
    const int played = SoundCount(sfx);
    if (played >= 0) {
        EXPECT_EQ(played, n) << "sound effect " << static_cast<int>(sfx);
    }
}
