#include "game/ui/Panel.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/ui/BackButtonController.h"

void Panel::Show()
{
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::popUpOpen, 0.5f, 0);
    Active();
}

void Panel::Hide()
{
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::popUpClose, 0.5f, 0);
    if (BackButtonController::Instance) BackButtonController::Instance->UnRegister(this);
    // The closing clip ends in Deactive(). A hidden panel has nothing to play (a panel closed by the
    // back key after it was closed under another one), and one without an animator closes at once.
    if (ani && ani->isActiveAndEnabled() && ani->HasState("Close")) ani->SetTrigger("Close");
    else if (object().activeSelf()) Deactive();
}

void Panel::Deactive() { object().SetActive(false); }

void Panel::Active()
{
    if (BackButtonController::Instance) BackButtonController::Instance->Register(this, overrideBack);
    // Shown again while its closing clip still plays: the object is already active, so activating
    // it would not restart the opening and the closing clip would hide the panel just shown.
    if (object().activeSelf() && ani && ani->isActiveAndEnabled()) ani->SetTrigger("Active");
    object().SetActive(true);
    overrideBack = false;
}

void Panel::Close() { Hide(); }
void Panel::OnBack() { Close(); }

void Panel::Init()
{
    ani = GetComponent<qm::Animator>();
    // The closing clip ends by calling Deactive by name: a class that did not take over the
    // panel's methods would stay on screen after closing.
    if (ani && !Type().FindMethod("Deactive")) {
        qm::Log::Error("panel '", object().Path(), "': ", Type().name,
                       " does not take over the panel's methods (f.Base<Panel>() in its Describe);",
                       " it closes without animation");
        ani.Reset();
    }
    _transform = &node();
    PostInit();
}

bool Panel::IsShown() const { return object().activeInHierarchy(); }

void Panel::Describe(qm::FieldTable<Panel>& f)
{
    f.Method("Show", &Panel::Show)
        .Method("Hide", &Panel::Hide)
        .Method("Close", &Panel::Close)
        .Method("Deactive", &Panel::Deactive)
        .Method("Active", &Panel::Active);
}
