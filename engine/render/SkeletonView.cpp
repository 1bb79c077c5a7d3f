/*
 * Draws a posed rig as one textured quad per part. LateUpdate copies the animation's sortingOrder,
 * and Submit walks the posed parts, fetching each sprite through Part's cache.
 */
#include "engine/render/SkeletonView.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace qm {

const Sprite& SkeletonView::Part(const std::string& name)
{
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    Sprite s;
    try {
        s = Sprite::Load(name);
    } catch (const std::exception& e) {
        // The exception stops here; the empty sprite is cached below, so later frames neither
        // retry nor log again.
        Log::Error("rig on '", object().Path(), "': ", e.what());
    }
    return sprites_.emplace(name, std::move(s)).first->second;
}

void SkeletonView::LateUpdate()
{
    if (auto* anim = GetComponent<SkeletonAnimation>()) sortingOrder = anim->sortingOrder;
}

void SkeletonView::Submit(DrawContext& dc)
{
    auto* anim = GetComponent<SkeletonAnimation>();
    if (!anim || color.a <= 0) return;
    for (const PartPose& part : anim->Parts()) {
        // A part may have no sprite; passing its empty name to Part would log an error.
        if (part.sprite->empty()) continue;
        const Sprite& sprite = Part(*part.sprite);
        const Rgba c{part.color.r * color.r, part.color.g * color.g, part.color.b * color.b, part.color.a * color.a};
        if (!sprite || c.a <= 0) continue;
        const SpriteAtlas& atlas = *sprite.Atlas();
        const SpriteFrame& fr = sprite.Frame();
        const float ppu = atlas.PixelsPerUnit();
        const float aw = static_cast<float>(atlas.Width()), ah = static_cast<float>(atlas.Height());
        const float w = static_cast<float>(fr.w) / ppu, h = static_cast<float>(fr.h) / ppu;
        // The pivot is a fraction of the frame and lands on the part's origin. A 200x100 pixel
        // frame at 100 pixels per unit with pivot (0.5, 0.5) spans -1..1 by -0.5..0.5.
        const float x0 = -fr.pivot.x * w, y0 = -fr.pivot.y * h, x1 = x0 + w, y1 = y0 + h;
        const Affine2& m = part.transform;
        const Vec2 corners[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
        const UvRect uv{static_cast<float>(fr.x) / aw, static_cast<float>(fr.y) / ah, static_cast<float>(fr.x + fr.w) / aw,
                        static_cast<float>(fr.y + fr.h) / ah};
        dc.Quad(atlas, corners, uv, c);
    }
}

void SkeletonView::Describe(FieldTable<SkeletonView>& f) { f.Base<Drawable>().Field("color", &SkeletonView::color); }

QM_COMPONENT(SkeletonView)

} // namespace qm
