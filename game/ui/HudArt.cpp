/*
 * Supplies the icons for level marks and the animation of a heart image. MarkIcon chooses an icon
 * index and asks LevelKind for the current level's mark, while SelectedMap finds the map being
 * played through GameController. HeartPopIn moves the image wholly through SetScale and GetScale,
 * so those two must agree on where the scale lives: the RectTransform's animScale if there is one,
 * the node's own scale otherwise.
 */
#include "game/ui/HudArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/maps/WaterLevelMap.h"

namespace HudArt {

LevelMap* SelectedMap()
{
    GameController* gc = GameController::Instance;
    return gc && gc->levelManager ? gc->levelManager->selectedLevelMap.Get() : nullptr;
}

void SetActive(const qm::Ref<qm::SceneObject>& o, bool on)
{
    if (o) o->SetActive(on);
}

qm::SceneObject* Child(qm::Node* n, int i)
{
    qm::Node* c = n ? n->GetChild(i) : nullptr;
    return c ? &c->object() : nullptr;
}

int LevelKind(const LevelMap* map)
{
    // The kind comes from the water-and-lava map's flags; levels of other maps show the plain icon.
    const auto* water = dynamic_cast<const WaterLevelMap*>(map);
    if (!water) return 3;
    // The order sets which flag wins: gold beats the others, and chest beats goblin. A goblin map
    // that also has the princess flag, but no chest, falls through to 3.
    if (water->isGold) return 0;
    if (water->isGoblin && !water->isChest && !water->isPrincess) return 1;
    if (water->isChest) return 2;
    return 3;
}

int MarkIcon(int i, int cur, const LevelMap* map)
{
    // Tested before the rule for the last mark, so a current level on mark 4 shows its own kind
    // and not the plain icon.
    if (i % 5 == cur) return LevelKind(map);
    if (i == 4) return 3;
    return qm::Random::Range(0, 3);
}

void SetScale(qm::UIImage* img, float s)
{
    if (!img) return;
    if (auto* rt = img->GetComponent<qm::RectTransform>()) rt->animScale = s;
    else img->node().SetLocalScale({s, s, 1});
}

float GetScale(const qm::UIImage* img)
{
    if (!img) return 1;
    if (auto* rt = img->GetComponent<qm::RectTransform>()) return rt->animScale;
    return img->node().LocalScale().x;
}

qm::Routine HeartPopIn(qm::Ref<qm::UIImage> heart, float to, float delay)
{
    if (!heart) co_return;
    heart->color = {1, 1, 1, 1 - to};
    SetScale(heart.Get(), 0);
    co_await qm::Seconds(delay);
    // Each pass leaves 0.8 of the gap to 1.1, so the scale runs 0, 0.22, 0.396 and so on, while
    // the opacity moves by at most 0.2. The scale only creeps towards 1.1, so the loop ends at
    // 1.09 and the exact values are set after it.
    while (heart && (std::abs(heart->color.a - to) > 1e-4f || GetScale(heart.Get()) < 1.09f)) {
        SetScale(heart.Get(), 1.1f + (GetScale(heart.Get()) - 1.1f) * 0.8f);
        const float a = heart->color.a;
        heart->color.a = a + std::clamp(to - a, -0.2f, 0.2f);
        co_await qm::NextFrame();
    }
    // The image may be destroyed while the routine is suspended, so the Ref is tested again after
    // each wait.
    if (!heart) co_return;
    SetScale(heart.Get(), 1.1f);
    heart->color.a = to;
    while (heart && GetScale(heart.Get()) > 1.01f) {
        SetScale(heart.Get(), 1 + (GetScale(heart.Get()) - 1) * 0.85f);
        co_await qm::NextFrame();
    }
    if (heart) SetScale(heart.Get(), 1);
}

} // namespace HudArt
