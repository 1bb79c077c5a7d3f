/*
 * Passes show and hide requests on to the home screen and makes sure it has been initialised
 * first. Start and SetUp may come in either order: initialised_ lets whichever runs first with a
 * home call PostInit, and the other then skips it.
 */
#include "game/ui/MenuController.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/Home.h"

MenuController* MenuController::Instance = nullptr;

void MenuController::Start()
{
    Instance = this;
    // The home object starts hidden; its own callbacks would not run until it is shown.
    if (home && !initialised_) {
        initialised_ = true;
        home->PostInit();
    }
}

void MenuController::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void MenuController::SetUp()
{
    if (!home) return;
    if (!initialised_) {
        initialised_ = true;
        home->PostInit();
    }
    home->SetUp();
    home->Show();
}

void MenuController::HideHome()
{
    if (home) home->Hide();
}

void MenuController::CloseHome()
{
    // A home that is already inactive is skipped, which also leaves its isStarted flag untouched.
    if (home && home->object().activeSelf()) home->Deactive();
}

// Also false when the home itself is active but a parent object is not.
bool MenuController::HomeShown() const { return home && home->object().activeInHierarchy(); }

void MenuController::Describe(qm::FieldTable<MenuController>& f) { f.Field("home", &MenuController::home); }

QM_COMPONENT(MenuController)
