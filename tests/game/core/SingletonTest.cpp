// The game scene's singletons publish themselves through static Instance
// pointers; once the scene is gone none of them may point into it (a later scene
// would call through a dangling pointer).
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/CameraShake.h"
#include "game/audio/SoundManager.h"
#include "game/hazards/EffectManager.h"
#include "game/liquid/WaterSpawner.h"
#include "game/liquid/MagmaSpawner.h"
#include "game/liquid/RockSpawner.h"
#include "game/liquid/GoldSpawner.h"
#include "game/input/HandTut.h"
#include "game/ui/PanelManager.h"
#include "game/ui/BackButtonController.h"
#include "game/ui/GameUI.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/QuitPanel.h"
#include "game/ui/RatePanel.h"
#include "game/ui/NewChallengePanel.h"
#include "game/ui/FinishChallengePanel.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/CoinManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/MasterControl.h"
#include "game/services/SocialManager.h"
#include "game/ui/RewardEffect.h"
#include "game/ui/MenuController.h"
#include "game/ui/BackGroundManager.h"
#include "game/ui/Home.h"
#include "game/ui/UINoInternetPanel.h"
#include "game/ui/LanguagePanel.h"
#include "game/ui/LevelChallengePanel.h"
#include "game/core/LevelManager.h"
#include "support/GameFixture.h"

using namespace qm;
using GameSceneTeardown = test::GameFixture;

// Starts the whole game, destroys its scene and then reads each pointer in the table. Only the
// classes listed here are checked, so a new singleton that lives in the game scene has to be added
// to the table by hand. A class that sets its pointer but does not clear it when destroyed fails
// under its own name.
TEST_F(GameSceneTeardown, NoSingletonOutlivesTheGameScene)
{
    // Each entry holds a function and not the pointer's value, because the value has to be read
    // after the scene is gone; a copy made here would only show what was set before the game
    // started. The cast to const void* gives unrelated classes one common signature, and the name
    // beside it is used in the failure message. UINoInternetPanel spells its pointer with a small
    // "instance", unlike the rest.
    const std::vector<std::pair<const char*, std::function<const void*()>>> instances = {
        {"Controller", [] { return static_cast<const void*>(Controller::Instance); }},
        {"GameController", [] { return static_cast<const void*>(GameController::Instance); }},
        {"CameraShake", [] { return static_cast<const void*>(CameraShake::Instance); }},
        {"SoundManager", [] { return static_cast<const void*>(SoundManager::Instance); }},
        {"EffectManager", [] { return static_cast<const void*>(EffectManager::Instance); }},
        {"WaterSpawner", [] { return static_cast<const void*>(WaterSpawner::Instance); }},
        {"MagmaSpawner", [] { return static_cast<const void*>(MagmaSpawner::Instance); }},
        {"RockSpawner", [] { return static_cast<const void*>(RockSpawner::Instance); }},
        {"GoldSpawner", [] { return static_cast<const void*>(GoldSpawner::Instance); }},
        {"HandTut", [] { return static_cast<const void*>(HandTut::Instance); }},
        {"PanelManager", [] { return static_cast<const void*>(PanelManager::Instance); }},
        {"BackButtonController", [] { return static_cast<const void*>(BackButtonController::Instance); }},
        {"GameUI", [] { return static_cast<const void*>(GameUI::Instance); }},
        {"MessagePanel", [] { return static_cast<const void*>(MessagePanel::Instance); }},
        {"SettingPanel", [] { return static_cast<const void*>(SettingPanel::Instance); }},
        {"ResultPanel", [] { return static_cast<const void*>(ResultPanel::Instance); }},
        {"ResultPanelFail", [] { return static_cast<const void*>(ResultPanelFail::Instance); }},
        {"HeartPanel", [] { return static_cast<const void*>(HeartPanel::Instance); }},
        {"PausePanel", [] { return static_cast<const void*>(PausePanel::Instance); }},
        {"QuitPanel", [] { return static_cast<const void*>(QuitPanel::Instance); }},
        {"RatePanel", [] { return static_cast<const void*>(RatePanel::Instance); }},
        {"NewChallengePanel", [] { return static_cast<const void*>(NewChallengePanel::Instance); }},
        {"FinishChallengePanel", [] { return static_cast<const void*>(FinishChallengePanel::Instance); }},
        {"FinishEndlessPanel", [] { return static_cast<const void*>(FinishEndlessPanel::Instance); }},
        {"CoinManager", [] { return static_cast<const void*>(CoinManager::Instance); }},
        {"MasterControl", [] { return static_cast<const void*>(MasterControl::Instance); }},
        {"AnalyticsManager", [] { return static_cast<const void*>(AnalyticsManager::Instance); }},
        {"SocialManager", [] { return static_cast<const void*>(SocialManager::Instance); }},
        {"RewardEffect", [] { return static_cast<const void*>(RewardEffect::Instance); }},
        {"MenuController", [] { return static_cast<const void*>(MenuController::Instance); }},
        {"BackGroundManager", [] { return static_cast<const void*>(BackGroundManager::Instance); }},
        {"Home", [] { return static_cast<const void*>(Home::Instance); }},
        {"LanguagePanel", [] { return static_cast<const void*>(LanguagePanel::Instance); }},
        {"LevelChallengePanel", [] { return static_cast<const void*>(LevelChallengePanel::Instance); }},
        {"UINoInternetPanel", [] { return static_cast<const void*>(UINoInternetPanel::instance); }},
        {"LevelManager", [] { return static_cast<const void*>(LevelManager::Instance); }}};
    // Gives the pointers something to point at. The table was filled earlier, but none of its
    // functions has run yet, so the order of the two does not matter.
    StartGame();
    // A pointer that was never set would also be null at the end, so these two checks show that
    // the scene really published its singletons. They stand for the rest: the other entries are
    // not checked for being set.
    EXPECT_NE(Controller::Instance, nullptr);
    // A hidden panel is the harder case: its pointer is set without the panel being shown, so
    // clearing it must not depend on the panel having been opened or closed.
    EXPECT_NE(SettingPanel::Instance, nullptr) << "published by the panel manager while still hidden";
    // The scene is destroyed here and not left to the fixture's teardown, since the pointers can
    // be checked only while the test is still running. Nothing after this may use the scene or its
    // objects.
    scene.reset();
    // The pointers are compared and never followed, so a stale one is reported without touching
    // freed memory. The check is non-fatal, which lets one run name every class that fails.
    for (const auto& [name, get] : instances) EXPECT_EQ(get(), nullptr) << name << " still points into the destroyed scene";
}
