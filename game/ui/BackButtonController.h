#pragma once
// BackButtonController: routes the back key (Escape, the phone's back button)
// to the most recently opened panel. After a panel opens the key waits a
// second of game time; after a handled press, half a second.
#include <vector>

#include "engine/scene/ComponentType.h"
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
    /// Handles a back press in this frame as if the key went down (the key itself comes from the input system).
    void PressBack() { pressed_ = true; }

    static void Describe(qm::FieldTable<BackButtonController>& f) { f.Method("SetBack", &BackButtonController::SetBack); }

private:
    float timeBetweenBack = 0.5f;
    float timer = 0;
    bool pressed_ = false;
};
