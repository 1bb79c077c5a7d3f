#pragma once
// Panel: the base of every dialog and full-screen menu. Hidden (object
// inactive), open (active, on the back stack) or closing (active, playing its
// closing animation, off the stack). The panel manager initialises every panel
// once at start, shown or not.
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "game/ui/IBack.h"

class Panel : public qm::Component, public IBack {
public:
    /// Pop-up sound, then Active().
    virtual void Show();
    /// Close sound, off the back stack, then the closing animation (which ends in Deactive()).
    virtual void Hide();
    virtual void Deactive();
    /// Onto the back stack (the back key waits a second, or for SetBack when overrideBack was set),
    /// then the object is activated.
    virtual void Active();
    virtual void ShowAfterAd() {}
    virtual void Close();
    /// Publishes the panel's Instance and prepares its content; called once by Init.
    virtual void PostInit() = 0;
    void OnBack() override;
    void Init();
    bool IsShown() const;

    /// The panel's closing animation has finished (or there is none to play).
    void OnCloseAnimationEnd() { Deactive(); }

protected:
    qm::Ref<qm::Node> _transform;
    bool overrideBack = false;
};
