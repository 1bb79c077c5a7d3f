#pragma once
// CoinManager: the coin balance as the interface shows it.
#include "engine/scene/Component.h"

class CoinManager : public qm::Component {
public:
    static CoinManager* Instance;
    void Awake() override;
    void OnDestroy() override;
    /// Credits (or with a negative amount, spends) coins at once.
    void AddCoin(int amount);
};
