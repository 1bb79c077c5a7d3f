#pragma once
// Panel: the base of every dialog and full-screen menu. Hidden (object
// inactive), open (active, on the back stack) or closing (active, playing its
// closing animation, off the stack). The panel manager initialises every panel
// once at start, shown or not.
//
// The look of opening and closing belongs to the animator on the panel's own
// object: its entry state ("Active") plays whenever the panel is shown, and its
// "Close" state ends by calling Deactive(). A panel without an animator closes at once.
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "game/ui/IBack.h"

class Panel : public qm::Component, public IBack {
public:
    /// Pop-up sound, then Active().
    virtual void Show();
    /// Close sound, off the back stack, then the "Close" trigger (whose clip ends in Deactive()).
    virtual void Hide();
    virtual void Deactive();
    /// Onto the back stack (the back key waits a second, or for SetBack when overrideBack was set),
    /// then the object is activated, which plays the opening animation.
    virtual void Active();
    virtual void ShowAfterAd() {}
    virtual void Close();
    /// Publishes the panel's Instance and prepares its content; called once by Init.
    virtual void PostInit() = 0;
    void OnBack() override;
    void Init();
    /// Active in the scene: open, or still playing its closing animation.
    bool IsShown() const;

    /// Show, Hide, Close, Deactive and Active, for buttons and animation events. Every panel class
    /// takes them over with f.Base<Panel>() in its own Describe.
    static void Describe(qm::FieldTable<Panel>& f);

protected:
    qm::Ref<qm::Animator> ani;
    qm::Ref<qm::Node> _transform;
    bool overrideBack = false;
};
