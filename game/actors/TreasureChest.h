#pragma once
// TreasureChest: the chest the hero (or a gold goblin) must reach. A real chest
// ("Chest") opens and the level is won; a fake one ("BombChest", isBomb) opens
// and blows up in the hero's face. Lava burns a chest, a lava pool shatters it;
// either way the treasure is lost.
#include <string>
#include <vector>

#include "engine/render/SpriteView.h"
#include "game/actors/Princess.h"

class TreasureChest : public Princess {
public:
    std::string idle = "chest/idle";
    std::string open = "chest/open";
    std::string openLight = "chest/open_light";
    bool isBomb = false;

    void Die(const std::string& ani) override;
    void Burn() override;
    /// Shatters: the chest is gone from the level.
    void Destroy();

    /// The names this chest plays (its own three, as the template sets them).
    std::vector<std::string> AnimationNames() const { return {idle, open, openLight}; }

    /// Beyond this tilt (degrees) an opening chest rights itself first.
    static constexpr float TILT_LIMIT = 10.0f;

    static void Describe(qm::FieldTable<TreasureChest>& f);

    // ---- lifecycle ----
    void Start() override;
    void OnContactBegin(const qm::Contact2D& c) override;
    void OnTriggerEnter(qm::Collider2D& other) override;

protected:
    qm::Routine DoRescue() override;

private:
    qm::Routine DoStraighten();

    qm::Ref<qm::SpriteView> sr;
};
