#pragma once
// Home: the home screen. Shows the player's place in the main series and starts
// the next main level; the mode buttons beside it open the level pickers.
#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "game/core/GameMode.h"
#include "game/localization/Localization.h"

class Home : public qm::Component {
public:
    static Home* Instance;
    qm::Ref<qm::UILabel> levelText;
    /// A level start is under way; blocks a second start.
    bool isStarted = false;
    qm::Ref<qm::SceneObject> ps; ///< the home screen's particle effect

    /// Publishes the instance and follows the interface language.
    void PostInit();
    /// The home background and music, the level line; ready to start again.
    void SetUp();
    void OnLanguageChanged();
    /// The play button: the next main level, or the heart panel without a heart.
    void PlayNow();
    /// Straight into the next level of `challenge` (the heart panel without a heart).
    void PlayChallenge(int challenge);
    void Show();
    void Active();
    void Deactive();
    /// Plays the hiding animation, which ends by deactivating the home.
    void Hide();
    void ShowPS();
    void StopPS();
    /// Deletes the whole player record. A maintenance tool; nothing in the game calls it.
    void ClearALl();
    /// Opens the settings panel.
    void OpenSettings();

    void OnDestroy() override;
    // The menu controller publishes the home while it is still hidden, so OnDestroy may never come.
    ~Home() override;
    static void Describe(qm::FieldTable<Home>& f);

private:
    static bool OpenHeartPanelIfNoHeart();
    static void DuckMusic();
    Localization::SwitchToken languageToken_ = 0;
};
