#pragma once
// LanguagePanel: picks one of the nine interface languages. On the first run it
// takes the device's language when the game speaks it.
#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/UILabel.h"
#include "game/ui/Panel.h"

class LanguagePanel : public Panel {
public:
    static LanguagePanel* Instance;
    /// The languages in the order of the holder's children.
    static const std::vector<std::string> CODES;

    std::vector<qm::Ref<qm::UILabel>> texts;
    std::map<std::string, qm::Ref<qm::UILabel>> dict;
    qm::Ref<qm::Node> holder;
    std::vector<qm::Sprite> flagSprites;
    bool first = false;
    qm::Rgba defC{135 / 255.0f, 135 / 255.0f, 135 / 255.0f, 1};
    qm::Rgba pickC{255 / 255.0f, 121 / 255.0f, 50 / 255.0f, 1};

    void PostInit() override;
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~LanguagePanel() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;
    void Deactive() override;
    void SetUp(bool first);
    void UpdateSelected();
    /// Stores and switches to `key`.
    void Select(const std::string& key);
    static void Describe(qm::FieldTable<LanguagePanel>& f);
};
