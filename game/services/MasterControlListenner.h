#pragma once
// MasterControlListenner: sits in a scene so that a button can open a link by
// name; it hands the link to the services object.
#include <string>

#include "engine/scene/ComponentType.h"

class MasterControlListenner : public qm::Component {
public:
    void OpenURL(const std::string& link);
    static void Describe(qm::FieldTable<MasterControlListenner>&) {}
};
