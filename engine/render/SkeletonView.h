#pragma once
// SkeletonView: draws the rig of the SkeletonAnimation on its object, part by
// part (each part's sprite at its posed transform, tinted by its colour), in
// the rig's drawing order. The whole rig sorts among the scene's sprites by the
// animation's sortingOrder, so game code that reorders an actor sets it there.
#include <map>
#include <string>

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace qm {

class SkeletonAnimation;

class SkeletonView : public Drawable {
public:
    /// Multiplies every part's colour (fades, flashes).
    Rgba color = Rgba::White();

    void Submit(DrawContext& dc) override;
    void LateUpdate() override;
    static void Describe(FieldTable<SkeletonView>& f);

private:
    /// A part sprite by name, looked up once; a missing one is logged once and draws nothing.
    const Sprite& Part(const std::string& name);

    std::map<std::string, Sprite, std::less<>> sprites_;
};

} // namespace qm
