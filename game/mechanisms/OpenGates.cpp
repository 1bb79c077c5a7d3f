#include "game/mechanisms/OpenGates.h"

#include <cmath>

#include "engine/scene/Node.h"

using namespace qm;

namespace {
// Angles as a player would read them off the leaf: 0 to 360 degrees.
float Angle360(const Node& n)
{
    const float a = std::fmod(n.LocalRotation(), 360.0f);
    return a < 0 ? a + 360.0f : a;
}
} // namespace

void OpenGates::Update()
{
    if (!isRotate || breakUpdate || !Gate1 || !Gate2) return;
    Node& g1 = Gate1->node();
    Node& g2 = Gate2->node();
    g1.SetLocalRotation(Angle360(g1) + TURN_PER_FRAME);
    const float a2 = Angle360(g2) - TURN_PER_FRAME;
    g2.SetLocalRotation(a2);
    float whole = std::nearbyint(a2); // halves to even, as the leaf's angle is read
    if (whole < 0) whole += 360.0f;
    if (static_cast<int>(whole) == OPEN_ANGLE) breakUpdate = true;
}

void OpenGates::Describe(FieldTable<OpenGates>& f)
{
    f.Field("Gate1", &OpenGates::Gate1).Field("Gate2", &OpenGates::Gate2).Method("SetRotateOn", &OpenGates::SetRotateOn);
}

QM_COMPONENT(OpenGates)
