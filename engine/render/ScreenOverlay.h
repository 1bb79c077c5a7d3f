#pragma once
// ScreenOverlay: the root of a tree that is drawn over the game's view instead
// of through a camera (the interface canvas). World cameras never see what is
// below an enabled overlay; after every camera has drawn, the renderer draws each
// overlay's drawables in tree order (then by sortingOrder), overlays by their own
// sortingOrder, straight over the whole screen.
#include "engine/render/Affine2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace qm {

class ScreenOverlay : public Component {
public:
    /// Overlays with a lower order draw first.
    int overlayOrder = 0;

    /// Told by the renderer, before each draw, which pixels of the output the view fills.
    virtual void SetViewRect(PixelRect view) = 0;
    /// World (the overlay's tree) → clip space (-1..1 over the view rectangle).
    virtual Affine2D WorldToClip() const = 0;
    /// Output pixels per world unit of the overlay (text picks its raster size by it).
    virtual float PixelsPerUnit() const = 0;
};

} // namespace qm
