#pragma once
// WoodBlock: a wooden block. Lava burns it away at once; it knocks when it
// lands; in the tower and block modes the player taps it away. In the tower
// mode it hangs still (kinematic) while it is far below the view and falls
// again once the camera comes near.
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"

class WoodBlock : public qm::Component {
public:
    /// Below the camera rig by more than this, a tower block is held still.
    static constexpr float FREEZE_BELOW = 3.0f;
    /// A landing knocks when the block falls faster than this.
    static constexpr float KNOCK_SPEED = 0.5f;

    /// Breaks the block (only once it is active): its sound, splinters, gone.
    void Destroy();
    void CheckGround();
    void ResetSFX() { canPlaySFX = true; }
    bool IsActive() const { return isActive; }
    /// A tap the tower refused is being answered with a shiver.
    bool IsShivering() const { return isShaking; }

    void Start() override;
    void FixedUpdate() override;
    void OnPointerDown() override;
    void OnTriggerEnter(qm::Collider2D& other) override;
    void OnContactBegin(const qm::Contact2D& c) override;

    static void Describe(qm::FieldTable<WoodBlock>& f);

private:
    qm::Routine DoStart();
    qm::Routine DoRefuse();
    bool IsTower() const;

    qm::Ref<qm::Body2D> rb;
    qm::Ref<qm::Node> cam;
    qm::Ref<qm::SpriteView> sr;
    std::vector<qm::SoundClip> popSFXs;
    bool isActive = false;
    std::vector<qm::SoundClip> clips;
    float change = 1.0f;
    bool canPlaySFX = true;
    bool isShaking = false;
};
