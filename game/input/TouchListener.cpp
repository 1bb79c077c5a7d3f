/*
 * Passes a press on this object up the parent chain to the first object that carries an
 * ITouchPress.
 */
#include "game/input/TouchListener.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/input/ITouchPress.h"

using namespace qm;

void TouchListener::Forward()
{
    for (Node* n = node().Parent(); n; n = n->Parent()) {
        if (auto* target = n->object().GetComponent<ITouchPress>()) {
            // A disabled target still ends the search, so the press is dropped instead of reaching
            // a higher parent.
            if (auto* c = dynamic_cast<Component*>(target); c && !c->isActiveAndEnabled()) return;
            target->OnTouchPress();
            return;
        }
    }
}

QM_COMPONENT(TouchListener)
