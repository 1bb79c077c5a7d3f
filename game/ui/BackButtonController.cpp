/*
 * Turns a back press into one OnBack call on the newest live panel, or into the quit question when
 * no panel is left. Panels enter the stack through Register, which also locks the key by clearing
 * canBack; SetBack, called by hand or from a one-second routine, unlocks it. Update handles a
 * press only when the key is unlocked and the half-second timer has run out.
 */
#include "game/ui/BackButtonController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/RewardedAds.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/ui/Home.h"
#include "game/ui/MenuController.h"
#include "game/ui/QuitPanel.h"

BackButtonController* BackButtonController::Instance = nullptr;

void BackButtonController::Start()
{
    Instance = this;
    canBack = true;
}

void BackButtonController::OnDestroy()
{
    // A controller destroyed after a newer one has started must not clear the newer one's pointer.
    if (Instance == this) Instance = nullptr;
}

void BackButtonController::Update()
{
    // An advert on screen takes the back key itself (it closes as not watched).
    const bool wentDown = (pressed_ || scene().System<qm::InputSystem>().BackWentDown()) &&
                          !qm::RewardedAds::Provider().IsShowing(scene());
    // Cleared even when the press is not used, so a press made while the key is locked is dropped,
    // not kept for later.
    pressed_ = false;
    if (canBack && timer <= 0 && wentDown) {
        Back();
        timer = timeBetweenBack;
        return;
    }
    if (timer > 0) timer -= qm::Time::UnscaledDeltaTime();
}

void BackButtonController::Register(IBack* panel, bool setBackManually)
{
    if (!panel) return;
    // A panel already on the stack is ignored before canBack is touched, so registering it twice
    // does not lock the key again.
    if (std::any_of(stack.begin(), stack.end(), [&](const qm::Ref<IBack>& r) { return r.Get() == panel; })) return;
    auto* c = dynamic_cast<qm::Component*>(panel);
    qm::Log::Info("REG: ", c ? c->name() + " (" + c->Type().name + ")" : std::string("?"));
    stack.emplace_back(panel);
    canBack = false;
    // With setBackManually no routine is started, and the caller has to see that SetBack is
    // called.
    if (!setBackManually) StartRoutine(SetBackLater());
}

qm::Routine BackButtonController::SetBackLater()
{
    co_await qm::RealSeconds(1.0f);
    SetBack();
}

void BackButtonController::UnRegister(IBack* panel)
{
    // Acts only on the top entry. A panel that never registered, or that Back has just popped, can
    // therefore call this without harm to the others.
    if (!stack.empty() && stack.back().Get() == panel) stack.pop_back();
}

void BackButtonController::Back()
{
    // Entries whose panel has gone are dropped on the way.
    while (!stack.empty()) {
        // Copied before the pop, which would leave a reference to the entry dangling. Popping
        // before OnBack also lets the panel unregister or register from inside that call.
        qm::Ref<IBack> top = stack.back();
        stack.pop_back();
        if (IBack* p = top.Get()) {
            p->OnBack();
            return;
        }
    }
    BackAtHome();
}

void BackButtonController::BackAtHome()
{
    if (!MenuController::Instance || !MenuController::Instance->HomeShown()) return;
    if (Home::Instance && Home::Instance->isStarted) return;
    if (QuitPanel::Instance && !QuitPanel::Instance->IsShown()) QuitPanel::Instance->Show();
}

QM_COMPONENT(BackButtonController)
