#pragma once
// BackButtonController: routes the back key (Escape, the phone's back button)
// to the most recently opened panel. After a panel opens the key waits a
// second; after a handled press, half a second. Both waits run on real time,
// so panels that pause the game (settings, language) still close on it. With
// no panel open on the home screen, the key asks whether to quit.
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Routine.h"
#include "game/ui/IBack.h"

class BackButtonController : public qm::Component {
public:
    static BackButtonController* Instance;
    bool canBack = false;
    std::vector<qm::Ref<IBack>> stack; ///< open panels, the top last

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void Register(IBack* panel, bool setBackManually);
    void UnRegister(IBack* panel);
    void SetBack() { canBack = true; }
    void Back();
    /// The back key with nothing on the stack: on the home screen (no level starting) it opens the
    /// quit dialog; elsewhere it does nothing.
    void BackAtHome();
    /// Handles a back press in this frame as if the key went down (the key itself comes from the input system).
    void PressBack() { pressed_ = true; }

    static void Describe(qm::FieldTable<BackButtonController>& f) { f.Method("SetBack", &BackButtonController::SetBack); }

private:
    qm::Routine SetBackLater();
    float timeBetweenBack = 0.5f;
    float timer = 0;
    bool pressed_ = false;
};
