#pragma once
// RawGold: a lump of raw gold ore. It knocks when it lands, turns into a coin
// the first time it touches one (so ore spreads into gold by touch), and a saw
// grinds it away. Ore lives in the rock pool (type 4).
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/physics/Body2D.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/ComponentType.h"

class RawGold : public qm::Component {
public:
    /// The knock of a landing, when the piece is moving fast enough and the sound may play.
    void CheckGround();
    void ResetSFX() { canPlaySFX = true; }

    bool IsCoin() const { return isCoin; }
    bool IsCollected() const { return isCollected; }

    /// Coin types ore turns into (the gold pool's ore-born looks).
    static constexpr int FIRST_ORE_COIN = 2, LAST_ORE_COIN = 3;

    static void Describe(qm::FieldTable<RawGold>& f);

    // ---- lifecycle ----
    void Awake() override;
    void OnEnable() override;
    void OnContactBegin(const qm::Contact2D& c) override;
    void OnTriggerEnter(qm::Collider2D& other) override;

private:
    qm::Ref<qm::Body2D> rb;
    std::vector<qm::SoundClip> rockSFXS;
    float change = 1;
    std::vector<qm::Sprite> sprite;
    qm::Ref<qm::SpriteView> sr;
    qm::SoundClip dingSFX;
    bool isCollected = false;
    bool isCoin = false;
    bool canPlaySFX = true;
};
