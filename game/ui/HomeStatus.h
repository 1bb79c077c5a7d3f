#pragma once
// HomeStatus: the hearts and the coins on the home screen, so a player sees
// before pressing PLAY whether a heart is left. With fewer than three hearts the
// time to the next one counts down beside them; tapping the hearts opens the
// heart panel. It only reads the record: the hearts shown are those the next
// start will find (the stored ones plus every full refill since the last loss).
#include <string>
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "game/ui/CoinPanel.h"

class HomeStatus : public qm::Component {
public:
    /// The filled heart of each slot, left to right.
    std::vector<qm::Ref<qm::SceneObject>> hearts;
    /// "mm:ss" to the next heart, empty at a full stock.
    qm::Ref<qm::UILabel> timeText;
    qm::Ref<CoinPanel> coins;

    /// The hearts the player has and the seconds to the next one (0 at a full stock).
    struct Forecast {
        int hearts;
        long long secondsToNext;
    };
    static Forecast HeartsNow();

    /// Opens the heart panel (the hearts were tapped).
    void OpenHeartPanel();
    /// Reads the record again and redraws at once.
    void Refresh();

    void OnEnable() override;
    void Update() override;
    static void Describe(qm::FieldTable<HomeStatus>& f);

private:
    float timer_ = 0;
    int shownCoin_ = -1;
};
