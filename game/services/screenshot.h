#pragma once
// screenshot: a marker a scene may carry; it does nothing by itself.
#include "engine/scene/ComponentType.h"

class screenshot : public qm::Component {
public:
    bool TakeAShot = false;
    static void Describe(qm::FieldTable<screenshot>& f) { f.Field("TakeAShot", &screenshot::TakeAShot); }
};
