/*
 * Passes what happens to a pin's bar on to its owning TouchPin: contacts as Jam, the pointer as
 * Press and Release. Without an owner set, these events have no effect.
 */
#include "game/input/Pin.h"

#include "engine/physics/Collider2D.h"
#include "game/input/TouchPin.h"

using namespace qm;

void Pin::Describe(FieldTable<Pin>& f)
{
    f.Field("touchPin", &Pin::touchPin).Field("parent", &Pin::parent).Field("canDetect", &Pin::canDetect);
}

void Pin::OnTriggerEnter(Collider2D& other)
{
    // Pulls arm canDetect, so bars touching at rest do not jam.
    if (!canDetect || !other.CompareTag("Pin") || &other == parent.Get()) return;
    if (TouchPin* owner = touchPin.Get()) owner->Jam();
}

void Pin::OnPointerDown()
{
    if (TouchPin* owner = touchPin.Get()) owner->Press();
}

void Pin::OnPointerUp()
{
    if (TouchPin* owner = touchPin.Get()) owner->Release();
}

QM_COMPONENT(Pin)
