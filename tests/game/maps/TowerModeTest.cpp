// The tower: the camera glides up to a chest that starts high and only then
// lets the player tap blocks away; it follows the chest down; a chest landing
// on its plate pops every block left; a retry starts on the chest.
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteView.h"
#include "game/actors/Hero.h"
#include "game/core/CameraShake.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/PrefInfo.h"
#include "game/hazards/WoodBlock.h"
#include "game/maps/TowerMode.h"
#include "game/mechanisms/Plane.h"
#include "game/ui/BackGroundManager.h"
#include "support/GameFixture.h"

using namespace qm;

namespace {
std::string Block(const std::string& name, float x, float y)
{
    return R"({"template": "prefabs/mechanisms/WoodBlock", "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + "]}";
}

// A tower whose chest stands on a column of blocks over a ledge at `ledge`, with a plate on the floor below
// (and the hero waiting on the floor beside it, when `hero`).
std::string Tower(float ledge, bool hero = false)
{
    const float b = ledge + 0.4f;
    return R"({"name": "Level", "components": [{"$type": "TowerMode"}], "children": [{"name": "master", "children": [
        {"name": "Dynamic", "children": [)" +
           Block("b1", 0, b) + "," + Block("b2", 0, b + 0.8f) + "," + Block("side", 1.6f, -2.6f) + "," +
           (hero ? R"({"template": "prefabs/Hero", "name": "hero", "position": [-1.6, -2.53]},)" : "") +
           R"({"template": "prefabs/TreasureChest", "name": "chest", "position": [0, )" + std::to_string(b + 1.46f) + R"(]},
            {"template": "prefabs/mechanisms/Plate", "name": "plate", "position": [0, -3]}]},
        {"name": "ledge", "tag": "Ground", "position": [0.75, )" + std::to_string(ledge - 0.1f) + R"(], "components": [{"$type": "BoxCollider2D", "size": [0.8, 0.2]}]},
        {"name": "ledge2", "tag": "Ground", "position": [-0.75, )" + std::to_string(ledge - 0.1f) + R"(], "components": [{"$type": "BoxCollider2D", "size": [0.8, 0.2]}]},
        {"name": "floor", "tag": "Ground", "position": [0, -3.2], "components": [{"$type": "BoxCollider2D", "size": [6, 0.4]}]}
    ]}]})";
}

class TowerPlay : public test::GameFixture {
protected:
    void TearDown() override
    {
        LevelManager::overridePath.clear();
        GameFixture::TearDown();
    }
    void Play(float ledge, bool hero = false)
    {
        StartGame();
        ConnectPointer(*scene);
        LevelManager::overridePath = assets.Write("levels/tower.json", Tower(ledge, hero));
        GameController::Instance->SetUp(1, GameMode::Tower, false, false);
        RunFrames(2);
        map = dynamic_cast<TowerMode*>(LevelManager::Instance->selectedLevelMap.Get());
        ASSERT_NE(map, nullptr);
    }
    SceneObject& Live(const std::string& name) { return map->content->node().Find("Dynamic/" + name)->object(); }
    /// The player's tap on a block, as the level's solutions write it.
    void Tap(const std::string& name)
    {
        scene->System<InputSystem>().Play(std::make_shared<InputScript>(InputScript::Parse("break " + name + " at 0")));
        RunFrames(6);
    }
    float CameraY() const { return CameraShake::Instance->node().LocalPosition().y; }

    TowerMode* map = nullptr;
};
} // namespace

TEST_F(TowerPlay, AHighChestIsReachedByAGlideBeforeAnyBlockCanBeTapped)
{
    Play(10.0f);
    RunFrames(24);
    EXPECT_LT(CameraY(), 0.05f) << "the camera waits half a second before it glides";
    RunFrames(66); // the blocks are awake after a second; the glide takes longer
    EXPECT_TRUE(map->isHigh);
    Tap("b2");
    EXPECT_TRUE(Live("b2").activeSelf()) << "no tap while the camera is still on its way";
    EXPECT_TRUE(Live("b2").GetComponent<WoodBlock>()->IsShivering()) << "the refused tap is answered";
    for (int i = 0; i < 600 && !map->canDestroy; ++i) RunFrames(1);
    ASSERT_TRUE(map->canDestroy);
    EXPECT_GT(CameraY(), 9.0f) << "the camera is on the chest";
    ASSERT_NE(BackGroundManager::Instance, nullptr);
    EXPECT_TRUE(BackGroundManager::Instance->node().GetChild(TowerMode::TOWER_BACKGROUND)->object().activeSelf());
    Tap("b2");
    EXPECT_FALSE(Live("b2").activeSelf());

    // A retry of the same level starts on the chest, blocks tappable at once.
    GameController::Instance->Retry();
    RunFrames(2);
    EXPECT_TRUE(map->canDestroy);
    EXPECT_FALSE(map->isHigh);
    EXPECT_GT(CameraY(), 9.0f);
}

TEST_F(TowerPlay, TheChestFallsOnItsPlateAndEveryBlockLeftPops)
{
    Play(1.0f); // the chest at about 2.9: no glide
    EXPECT_FALSE(map->isHigh);
    EXPECT_TRUE(map->canDestroy);
    RunFrames(70);
    Tap("b1");
    Tap("b2");
    auto* plate = Live("plate").GetComponent<Plane>();
    for (int i = 0; i < 240 && !plate->IsPressed(); ++i) RunFrames(1);
    ASSERT_TRUE(plate->IsPressed());
    EXPECT_FALSE(Live("side").activeSelf()) << "the plate pops the blocks still standing";
    EXPECT_LT(CameraY(), 0.5f) << "the camera followed the chest down, and stops at 0";
}

TEST_F(TowerPlay, TheHeroOpensTheChestOnItsPlateAndTheLevelIsWon)
{
    Play(1.0f, true);
    RunFrames(70);
    EXPECT_FALSE(map->isFinished) << "nothing is decided while the chest is up";
    Tap("b1");
    Tap("b2");
    for (int i = 0; i < 600 && !map->isFinished; ++i) RunFrames(1);
    ASSERT_TRUE(map->isFinished) << "the hero never opened the chest";
    EXPECT_TRUE(Live("plate").GetComponent<Plane>()->IsPressed());
    EXPECT_FALSE(Live("side").activeSelf()) << "the plate popped the block left standing";
    EXPECT_FALSE(Live("hero").GetComponent<Hero>()->isDead) << "a chest landing by the hero opens, it does not crush";
    RunFrames(120);
    EXPECT_GE(PrefInfo::GetTotalUnlockedLevel(GameMode::Tower), 2) << "the win opens the next tower level";
}

TEST_F(TowerPlay, TheTowerPictureClimbsSlowerThanTheCameraAndAlwaysFillsTheView)
{
    Play(10.0f);
    Node* bgNode = BackGroundManager::Instance->node().GetChild(TowerMode::TOWER_BACKGROUND);
    ASSERT_NE(bgNode, nullptr);
    Node* picture = bgNode->GetChild(0);
    ASSERT_NE(picture, nullptr) << "the tower background holds its picture";
    auto* look = picture->object().GetComponent<SpriteView>();
    ASSERT_NE(look, nullptr);
    const Camera* view = CameraShake::Instance->object().GetComponentInChildren<Camera>();
    ASSERT_NE(view, nullptr);
    // How far the picture's foot lies below the view's bottom; its top must be above the view's top.
    auto foot = [&](const char* when) {
        Vec2 lo, hi;
        look->LocalBounds(lo, hi);
        const float s = picture->LossyScale().y, y = picture->Position().y, cam = CameraY(), half = view->orthographicSize;
        EXPECT_GE(y + hi.y * s, cam + half) << when << ": the picture's top shows";
        EXPECT_LE(y + lo.y * s, cam - half) << when << ": the picture's bottom shows";
        return (cam - half) - (y + lo.y * s);
    };
    RunFrames(2);
    EXPECT_LT(foot("at the foot"), 1.0f) << "the foot of the picture (its hills) shows at the foot of the tower";
    for (int i = 0; i < 600 && !map->canDestroy; ++i) RunFrames(1);
    ASSERT_GT(CameraY(), 9.0f);
    EXPECT_NEAR(bgNode->Position().y, CameraY(), 1e-3f) << "the background follows the camera";
    EXPECT_GT(foot("at the top"), 3.0f) << "the picture should climb slower than the camera, so the climb shows";

    // The next tower, a short one, starts with the picture's foot in view again, whatever the climb before it.
    LevelManager::overridePath = assets.Write("levels/tower2.json", Tower(-1.5f));
    GameController::Instance->SetUp(2, GameMode::Tower, false, false);
    RunFrames(30);
    EXPECT_LT(foot("at the next level's foot"), 1.0f);
}
