#pragma once
// Panel: the base of every screen and pop-up. A panel is shown by activating
// its object and hidden by deactivating it.
#include "engine/scene/Component.h"

class Panel : public qm::Component {
public:
    /// Called once by the panel manager at start, before the panel is ever shown.
    virtual void PostInit() {}
    virtual void Show();
    virtual void Hide();
    virtual void Close();
    virtual void Active();
    virtual void Deactive();
    bool IsShown() const;
};
