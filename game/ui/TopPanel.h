#pragma once
// TopPanel: marks the top bar of a screen; it has no behaviour of its own.
#include "engine/scene/ComponentType.h"

class TopPanel : public qm::Component {
public:
    static void Describe(qm::FieldTable<TopPanel>&) {}
};
