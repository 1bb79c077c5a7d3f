/*
 * Keeps a working copy of both balances and pushes each change to the counters and then to the
 * player record. AddCoin and AddGem only work out the new total; UpdateCoin and UpdateGem do the
 * storing. The copy is read from the record in Awake and Start alone, so later changes must come
 * through this class to be seen here.
 */
#include "game/ui/CoinManager.h"

#include "engine/scene/SceneObject.h"
#include "game/core/PrefInfo.h"

CoinManager* CoinManager::Instance = nullptr;

namespace {
// With index 1 of three and on true, counter 1 is shown and 0 and 2 are hidden; with on false only
// counter 1 changes. Empty entries are skipped but still count as positions.
void SetShown(std::vector<qm::Ref<CoinPanel>>& panels, int index, bool on)
{
    for (std::size_t i = 0; i < panels.size(); ++i) {
        CoinPanel* p = panels[i].Get();
        if (!p) continue;
        if (index == -1) p->object().SetActive(on);
        else if (static_cast<int>(i) == index) p->object().SetActive(on);
        else if (on) p->object().SetActive(false); // showing one counter hides the others
    }
}
} // namespace

void CoinManager::Awake()
{
    Instance = this;
    currentCoin = PrefInfo::GetCoin();
    currentGem = PrefInfo::GetGem();
}

void CoinManager::Start()
{
    Instance = this;
    // Read again so that a change written since Awake is picked up before the first drawing of the
    // counters.
    currentCoin = PrefInfo::GetCoin();
    currentGem = PrefInfo::GetGem();
    UpdateText();
}

void CoinManager::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void CoinManager::AddCoin(int amount) { UpdateCoin(PrefInfo::SaturatedSum(currentCoin, amount)); }

void CoinManager::UpdateCoin(int coin)
{
    currentCoin = coin;
    UpdateText();
    PrefInfo::SetCoin(currentCoin);
}

void CoinManager::AddGem(int amount) { UpdateGem(PrefInfo::SaturatedSum(currentGem, amount)); }

void CoinManager::UpdateGem(int gem)
{
    currentGem = gem;
    UpdateText();
    PrefInfo::SetGem(currentGem);
}

void CoinManager::UpdateText()
{
    for (auto& p : coinPanels) {
        if (p) p->UpdateCoin(std::to_string(currentCoin));
    }
    for (auto& p : gemPanels) {
        if (p) p->UpdateCoin(std::to_string(currentGem));
    }
}

void CoinManager::Show(int index) { SetShown(coinPanels, index, true); }
void CoinManager::Hide(int index) { SetShown(coinPanels, index, false); }
void CoinManager::ShowGem(int index) { SetShown(gemPanels, index, true); }
void CoinManager::HideGem(int index) { SetShown(gemPanels, index, false); }

void CoinManager::Describe(qm::FieldTable<CoinManager>& f)
{
    f.Field("coinPanels", &CoinManager::coinPanels).Field("gemPanels", &CoinManager::gemPanels);
}

QM_COMPONENT(CoinManager)
