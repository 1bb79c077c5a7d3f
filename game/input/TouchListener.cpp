/*
 * Passes presses and releases on a collider up to the nearest ancestor that has an ITouchPress,
 * looked up afresh each time.
 */
#include "game/input/TouchListener.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/input/ITouchPress.h"

using namespace qm;

namespace {
ITouchPress* Owner(Node& self)
{
    for (Node* n = self.Parent(); n; n = n->Parent()) {
        if (auto* target = n->object().GetComponent<ITouchPress>()) {
            // A switched-off owner ends the search: the press is dropped, not handed further up.
            if (auto* c = dynamic_cast<Component*>(target); c && !c->isActiveAndEnabled()) return nullptr;
            return target;
        }
    }
    return nullptr;
}
} // namespace

void TouchListener::Forward()
{
    if (ITouchPress* target = Owner(node())) target->OnTouchPress();
}

void TouchListener::OnPointerUp()
{
    if (ITouchPress* target = Owner(node())) target->OnTouchRelease();
}

QM_COMPONENT(TouchListener)
