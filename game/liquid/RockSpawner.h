#pragma once
// RockSpawner: the pool of pieces lent to levels. Pieces lying in a level are taken
// back with ClearAll when a level is restarted or left.
#include "engine/scene/Component.h"

class RockSpawner : public qm::Component {
public:
    static RockSpawner* Instance;
    void Awake() override;
    void OnDestroy() override;
    /// Returns every piece lent out to the pool.
    void ClearAll();
    int clearCount = 0;
};
