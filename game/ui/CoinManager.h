#pragma once
// CoinManager: the coin balance as the interface shows it. It mirrors "Coin" (and
// "Gem") of the player record: every change is written to the record at once and
// shown on every coin counter.
#include <vector>

#include "engine/scene/ComponentType.h"
#include "game/ui/CoinPanel.h"

class CoinManager : public qm::Component {
public:
    static CoinManager* Instance;
    int currentCoin = 0;
    int currentGem = 0;
    std::vector<qm::Ref<CoinPanel>> coinPanels;
    std::vector<qm::Ref<CoinPanel>> gemPanels;

    int GetCoin() const { return currentCoin; }
    int GetGem() const { return currentGem; }
    /// Credits (or with a negative amount, spends) coins at once.
    void AddCoin(int amount);
    void UpdateCoin(int coin);
    void AddGem(int amount);
    void UpdateGem(int gem);
    void UpdateText();
    /// -1: every coin counter; otherwise only counter `index`.
    void Show(int index);
    void Hide(int index);
    void ShowGem(int index);
    void HideGem(int index);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(qm::FieldTable<CoinManager>& f);
};
