/*
 * Decides which interface object, if any, takes a press. Canvases register through Add, and the
 * first one also installs HitTest in the InputSystem. HitTest goes through the canvases from the
 * top, lays each out, converts the point and lets Find pick a graphic. The list holds plain
 * pointers, so a canvas must be removed before it is destroyed.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace qm {
namespace {
struct Hit {
    Graphic* graphic = nullptr;
    int order = 0;
    int seq = -1;
};

// The graphic drawn on top at `world`, in draw order (tree order, then sortingOrder).
void Find(SceneObject& o, Vec2 world, Hit& best, int& seq)
{
    if (!o.activeSelf()) return;
    for (const auto& c : o.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
        const int s = seq++;
        // A graphic whose own alpha is 0 is not skipped, so it can serve as an invisible touch
        // area.
        if (g->DrawColor().a <= 0 && g->color.a > 0) continue; // faded out with its group
        if (!g->Contains(world)) continue;
        // On equal orders the later graphic replaces the earlier one, matching what is drawn on
        // top.
        if (!best.graphic || g->sortingOrder >= best.order) best = {g, g->sortingOrder, s};
    }
    for (Node* child : o.node().Children()) Find(child->object(), world, best, seq);
}
} // namespace

Vec2 UISystem::ScreenToOutput(Vec2 screen) const
{
    if (toOutput_) return toOutput_(screen);
    float top = 1920;
    if (!canvases_.empty()) {
        const PixelRect v = canvases_.front()->ViewRect();
        top = static_cast<float>(v.y + v.height);
    }
    // Flips y from top-down to bottom-up: with a top of 1920, a screen y of 100 becomes 1820.
    return {screen.x, top - screen.y};
}

Vec2 UISystem::ScreenToCanvas(const Canvas& canvas, Vec2 screen) const { return canvas.OutputToWorld(ScreenToOutput(screen)); }

SceneObject* UISystem::HitTest(Vec2 screen)
{
    // Canvases drawn last are on top.
    std::vector<Canvas*> order = canvases_;
    // Sorting a copy leaves canvases_ in registration order, whose front entry supplies the
    // default view in ScreenToOutput.
    std::stable_sort(order.begin(), order.end(), [](Canvas* a, Canvas* b) { return a->overlayOrder > b->overlayOrder; });
    for (Canvas* canvas : order) {
        if (!canvas->isActiveAndEnabled()) continue;
        canvas->Layout();
        const Vec2 world = ScreenToCanvas(*canvas, screen);
        Hit best;
        int seq = 0;
        Find(canvas->object(), world, best, seq);
        if (!best.graphic) continue;
        // The search starts at the graphic's own object and ends with the canvas, so a Selectable
        // above the canvas is not considered.
        for (Node* n = &best.graphic->node(); n; n = n->Parent()) {
            if (n->object().GetComponent<Selectable>()) return &n->object();
            if (n == &canvas->node()) break;
        }
        return &best.graphic->object();
    }
    return nullptr;
}

void UISystem::Add(Canvas& c)
{
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
    if (!installed_) {
        installed_ = true;
        scene_->System<InputSystem>().SetInterfaceHitTest([this](Vec2 screen) { return HitTest(screen); });
    }
}

void UISystem::Remove(Canvas& c) { std::erase(canvases_, &c); }

} // namespace qm
