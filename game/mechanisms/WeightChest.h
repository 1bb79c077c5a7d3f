#pragma once
// WeightChest: the weighing chest of a treasure level. Gold falling into its
// mouth (a trigger tagged "ChestCheckPoint") is counted; the chest shows how
// full it is as a percentage, sinks on its scale as it fills, and wins the
// level once it holds the gold it needs. A bomb blast destroys it, which loses
// the level. Fire and lava do nothing to it.
#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteView.h"
#include "game/actors/Character.h"

class WeightChest : public Character {
public:
    int count = 0;    ///< gold pieces collected
    int require = 30; ///< pieces needed (set from the level's gold when the chest is created)

    /// One gold piece arrived.
    void Collect();
    /// Recomputes the filling, the label and where the chest sinks to.
    void UpdatePercent();
    float Percent() const { return percent; }
    /// The local height the chest is easing toward.
    float TargetY() const { return pos.y; }

    // ---- Character ----
    /// A blast destroys the chest: the level is lost.
    void Kill(qm::Vec3 pos) override;
    void Die(const std::string&) override {}
    void Burn() override {}

    static void Describe(qm::FieldTable<WeightChest>& f);

    // ---- lifecycle ----
    void Awake() override;
    void Update() override;

private:
    qm::Ref<qm::Label> percentText;
    float defaultPos = 0;
    float toPos = -3.277f;
    qm::Ref<qm::SceneObject> lightObj;
    qm::SoundClip hurtSFX, dingSFX;
    qm::Ref<qm::Node> _transform;
    float percent = 0;
    qm::Vec3 pos;
    qm::Ref<qm::SpriteView> sr, sr2;
};
