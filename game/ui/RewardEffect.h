#pragma once
// RewardEffect: the burst of coin icons that flies from where coins were earned
// to the coin counter. The icons are a pool: the children of child 0 of its
// object (icons without a RectTransform, placed in canvas units). One burst at a
// time; it runs on real time, so it also plays while the game is paused.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/ui/UIImage.h"

class RewardEffect : public qm::Component {
public:
    static RewardEffect* Instance;
    qm::Ref<qm::Node> holderCoin;
    std::vector<qm::Ref<qm::Node>> targets;
    std::vector<qm::Ref<qm::Node>> listCoinTransform;
    std::vector<qm::Ref<qm::UIImage>> listImg;
    std::vector<qm::Sprite> sprites;
    bool isActive = false;
    /// Canvas units per world unit of the scene's camera: the scatter of the start and the dip of
    /// the flight path are sized in world units.
    float unitsPerWorld = 192;

    /// Starts a burst of `amount` icons (sprite `sprite`) from `from` to target `target` after `delay`
    /// seconds; ignored while a burst is being started.
    void SetUp(int amount, qm::Node* from, bool quick, int target, float delay, int sprite);
    /// Stops every flight and hides every icon.
    void Clean();
    qm::Node* Get(int i) const;
    static qm::Vec3 CalculatePoint(float t, qm::Vec3 a, qm::Vec3 b, qm::Vec3 o);
    /// Icons in flight now.
    int Flying() const;

    void Awake() override;
    void Start() override;
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~RewardEffect() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;
    static void Describe(qm::FieldTable<RewardEffect>& f);

private:
    void TakePool();
    qm::Routine Burst(int amount, qm::Vec3 from, qm::Ref<qm::Node> to, bool quick, float delay, int sprite);
    qm::Routine Fly(int i, qm::Vec3 from, qm::Ref<qm::Node> to);
};
