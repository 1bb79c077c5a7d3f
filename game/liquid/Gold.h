#pragma once
// Gold: a loose gold coin. Coins pour through a level under physics, clink when
// they land, are counted once by the weighing chest's mouth, melt in lava (the
// map counts each lost coin) and turn ore they touch into more coins. Coins
// live in the gold pool: switching one off gives it back.
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/physics/Body2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/ComponentType.h"

class Gold : public qm::Component {
public:
    /// Lava (or anything else) destroys the coin: it leaves play and the map counts a lost piece.
    void Destroy();
    /// The graphics setting changed: the sparkle shows only with full graphics.
    void OnChanged();

    bool IsCollected() const { return isCollected; }
    bool IsFull() const { return isFull; }

    /// A counted coin that finds the chest this full vanishes at its next touch of another coin,
    /// so an overflowing chest never spills.
    static constexpr int FULL_COUNT = 87;
    /// Landings faster than this clink.
    static constexpr float CLINK_SPEED = 3.0f;

    static void Describe(qm::FieldTable<Gold>& f);

    // ---- lifecycle ----
    void Start() override;
    void OnEnable() override;
    void OnContactBegin(const qm::Contact2D& c) override;
    void OnTriggerEnter(qm::Collider2D& other) override;

private:
    qm::Ref<qm::SpriteView> sr;
    std::vector<qm::Sprite> sprites;
    qm::Ref<qm::ParticleSystem> ps;
    std::vector<qm::SoundClip> clips;
    std::string sparkleTemplate;
    qm::Ref<qm::Body2D> rb;
    bool canPlaySound = false;
    bool isCollected = false;
    bool isFull = false;
    bool started = false;
};
