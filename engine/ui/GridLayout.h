#pragma once
// GridLayout: places the active children of its element in rows of `columns`
// cells of `cellSize`, `spacing` apart, from the top (after `paddingTop`), the
// grid centred across the element: the level picker's pages of level buttons.
// It owns those children's anchors, pivot, size and position; their own children
// lay out inside the cell as usual. Children without a RectTransform are left alone.
#include "engine/scene/ComponentType.h"
#include "engine/ui/RectTransform.h"

namespace qm {

class GridLayout : public Component {
public:
    Vec2 cellSize{200, 200};
    Vec2 spacing{20, 20};
    int columns = 3;
    float paddingTop = 0;

    /// Sets the children's rectangles for the element's rectangle `rect` (its local space).
    void Arrange(const UIRect& rect);
    static void Describe(FieldTable<GridLayout>& f);
};

} // namespace qm
