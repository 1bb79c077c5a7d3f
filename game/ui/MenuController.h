#pragma once
// MenuController: the home screen and the menus around the levels.
#include "engine/scene/ComponentType.h"

class Home;

class MenuController : public qm::Component {
public:
    static MenuController* Instance;
    qm::Ref<Home> home;

    void Start() override;
    void OnDestroy() override;
    /// Sets up and shows the home screen.
    void SetUp();
    /// The home screen plays its hiding animation (a level is starting).
    void HideHome();
    /// Takes the home screen away at once (a level is being set up while it still shows).
    void CloseHome();
    /// The home screen is on screen.
    bool HomeShown() const;

    static void Describe(qm::FieldTable<MenuController>& f);

private:
    bool initialised_ = false;
};
