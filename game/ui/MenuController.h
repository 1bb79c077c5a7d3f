#pragma once
// MenuController: the home screen and the menus around the levels.
#include "engine/scene/Component.h"

class MenuController : public qm::Component {
public:
    static MenuController* Instance;
    /// The home screen is on screen.
    bool homeShown = false;
    /// A level start is under way; blocks a second start.
    bool isStarted = false;

    void Awake() override;
    void OnDestroy() override;
    /// Sets up and shows the home screen.
    void SetUp();
    void HideHome();
};
