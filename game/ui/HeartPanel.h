#pragma once
// HeartPanel: opens instead of a level when the player has no heart left. It
// shows the hearts and the time to the next one, and gives one heart for a
// rewarded advert.
#include <chrono>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "game/ui/Panel.h"

class HeartPanel : public Panel {
public:
    static HeartPanel* Instance;
    std::vector<qm::Ref<qm::SceneObject>> hearts;
    qm::Ref<qm::UILabel> liveText;
    std::chrono::seconds span{0};
    float timer = 0;

    void SetUp();
    void UpdateHeart();
    void GetHeart();
    void PostInit() override;
    void Update() override;
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~HeartPanel() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;
    static void Describe(qm::FieldTable<HeartPanel>& f);

private:
    qm::Routine DoClose();
    void OnFocus(bool focus);
    int focusListener_ = 0;
};
