#pragma once
// TowerMode: the rules of the tower levels. The player taps wooden blocks away
// while the camera follows the treasure chest down the tower (first gliding up
// to a chest that starts high); blocks can be tapped only once the camera is
// on the chest. A chest landing on a plate pops every remaining block. The
// verdict goes to the level play controller at once.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "game/core/LevelMap.h"

class WoodBlock;

class TowerMode : public LevelMap {
public:
    qm::Ref<qm::SceneObject> tutObj; ///< overlay shown at set-up, hidden at the first tap
    qm::Ref<qm::Node> cam;           ///< the camera rig
    qm::Ref<qm::Node> bg;            ///< the tall tower background
    std::vector<qm::Ref<WoodBlock>> blocks;
    qm::Ref<Character> followChest;
    bool didMoveCam = false;
    bool canDestroy = false;
    bool isHigh = false;
    qm::Vec3 pos{};
    qm::Vec3 bgPos{};
    qm::Vec3 defaultPos{};
    float a = 0.99f;
    float delay = 0.5f;

    /// A chest starting higher than this is first reached by a glide of the camera.
    static constexpr float HIGH_CHEST = 4.0f;
    /// The background manager's child that is the tower background.
    static constexpr int TOWER_BACKGROUND = 2;
    /// The tower background follows the camera; the tall picture inside it (its first child) climbs
    /// with it at this fraction of the camera's height, so the climb shows.
    static constexpr float PICTURE_PARALLAX = 0.5f;
    /// How far the picture's foot lies below the view with the camera at the foot of the tower.
    static constexpr float PICTURE_FOOT = 0.4f;

    void OnDrag(IHintCheckPoint* p) override;
    void Init() override;
    void Finish() override;
    void Lose() override;
    void SetUp(int lvl) override;
    /// Pops every block still standing (a chest reached its plate).
    void DestroyAllBlock();

    void Update() override;
    void OnDisable() override;

    static void Describe(qm::FieldTable<TowerMode>& f);

private:
    void MoveRig(float targetY);
    /// Moves the background to the camera's height and scrolls its picture, never past its edges.
    void PlaceBackground();
    static qm::Node* TowerBackground();
};
