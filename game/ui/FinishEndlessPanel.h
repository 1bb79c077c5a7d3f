#pragma once
// FinishEndlessPanel: "more levels are coming", shown past the last level of a mode.
#include <string>

#include "engine/ui/UILabel.h"
#include "game/ui/Panel.h"

class FinishEndlessPanel : public Panel {
public:
    static FinishEndlessPanel* Instance;
    std::string message; ///< as given to SetUp
    qm::Ref<qm::UILabel> messageText;

    void PostInit() override { Instance = this; }
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~FinishEndlessPanel() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;
    void SetUp(const std::string& text);
    static void Describe(qm::FieldTable<FinishEndlessPanel>& f);
};
