/*
 * Turns the node by vel.z per Update, regardless of frame time.
 */
#include "game/hazards/Saw.h"

#include "engine/scene/Node.h"

void Saw::Update() { node().SetLocalRotation(node().LocalRotation() + vel.z); }

QM_COMPONENT(Saw)
