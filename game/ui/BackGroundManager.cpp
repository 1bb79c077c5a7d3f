/*
 * Keeps one backdrop sprite chosen and every picture under the object large enough to fill the
 * view. Awake records each picture's scene scale, and LateUpdate then fits the pictures to the
 * resting view every frame, always working from those recorded scales. The two Set overloads swap
 * the sprite and keep current and currentMode exclusive: whichever is not in use is -1.
 */
#include "game/ui/BackGroundManager.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Node.h"
#include "game/core/CameraShake.h"

BackGroundManager* BackGroundManager::Instance = nullptr;

void BackGroundManager::Awake()
{
    Instance = this;
    for (qm::SpriteView* v : object().GetComponentsInChildren<qm::SpriteView>(true)) pictures_.push_back({v, v->node().LocalScale()});
}

qm::Vec2 BackGroundManager::RestingView() const
{
    // Orthographic size is half the view's height, so size 5 at an aspect of 1.6 gives a view of
    // 16 by 10. The shake rig's default size is preferred to the camera's own, which may be zoomed
    // at the moment.
    const qm::ScreenLayout* layout = qm::ScreenLayout::Find(scene());
    const float aspect = layout ? layout->Aspect() : qm::ScreenLayout::PLAY_ASPECT;
    float size = 5;
    if (CameraShake::Instance) size = CameraShake::Instance->defaultSize;
    else if (const qm::Camera* cam = qm::Camera::Main(scene())) size = cam->orthographicSize;
    return {2 * size * aspect, 2 * size};
}

void BackGroundManager::Cover(qm::Vec2 view)
{
    for (Authored& p : pictures_) {
        if (!p.view || !p.view->sprite) continue;
        const qm::Vec2 art = p.view->sprite.WorldSize();
        if (art.x <= 0 || art.y <= 0) continue;
        const float base = std::min(std::abs(p.scale.x), std::abs(p.scale.y));
        // The smaller axis scale must reach the larger of the two ratios. Art of 10 by 10 at scale
        // 0.5 in a 16 by 10 view gives k = 1.6 / 0.5 = 3.2, so the scale becomes 1.6. Including
        // base in the maximum keeps large pictures from shrinking.
        const float k = std::max({base, view.x / art.x, view.y / art.y}) / std::max(base, 1e-6f);
        // Multiplying the recorded scale, not the present one, stops growth from compounding over
        // frames and keeps mirrored (negative) axes mirrored.
        const qm::Vec3 want{p.scale.x * k, p.scale.y * k, p.scale.z};
        if (!(p.view->node().LocalScale() == want)) p.view->node().SetLocalScale(want);
    }
}

void BackGroundManager::LateUpdate() { Cover(RestingView()); }

void BackGroundManager::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void BackGroundManager::Set(int id)
{
    if (id < 0 || id >= static_cast<int>(bgSprites.size())) {
        qm::Log::Warn("background: no picture ", id);
        return;
    }
    current = id;
    currentMode = -1;
    if (backGroundImg) backGroundImg->sprite = bgSprites[static_cast<std::size_t>(id)];
}

void BackGroundManager::Set(GameMode mode)
{
    qm::Log::Info("set by mode: ", ModeName(mode));
    const auto i = static_cast<std::size_t>(mode);
    // Returning before the fields change leaves them describing the picture still shown.
    if (i >= modeSprites.size() || !modeSprites[i]) return;
    current = -1;
    currentMode = static_cast<int>(mode);
    if (backGroundImg) backGroundImg->sprite = modeSprites[i];
}

// Levels 1 to 5 give 1, 6 to 10 give 2, and 21 gives 20 / 5 = 4, 4 % 4 + 1 = 1 again. Levels below
// 1 also give 1.
int BackGroundManager::MainBackground(int level) { return std::max(0, (level - 1) / 5) % 4 + 1; }

void BackGroundManager::Describe(qm::FieldTable<BackGroundManager>& f)
{
    f.Field("backGroundImg", &BackGroundManager::backGroundImg)
        .Field("bgSprites", &BackGroundManager::bgSprites)
        .Field("modeSprites", &BackGroundManager::modeSprites);
}

QM_COMPONENT(BackGroundManager)
