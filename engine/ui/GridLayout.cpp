/*
 * Turns the element's rectangle into cells by writing the children's RectTransform fields. No node
 * moves here: the children's Layout has to run afterwards to apply them.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"

namespace qm {

void GridLayout::Arrange(const UIRect& rect)
{
    const int cols = std::max(columns, 1);
    const float width = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    // Measured from the rectangle's left edge, as the cells are anchored to its top left corner.
    // Three 200-wide columns 20 apart take 640, so in a 1080-wide rectangle `left` is 220.
    const float left = rect.Center().x - width * 0.5f - rect.min.x;
    // Counts only the children placed, so a hidden one leaves no gap.
    int i = 0;
    for (Node* child : node().Children()) {
        if (!child->object().activeSelf()) continue;
        auto* rt = child->object().GetComponent<RectTransform>();
        if (!rt) continue;
        const int row = i / cols, col = i % cols;
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = cellSize;
        rt->anchoredPosition = {left + static_cast<float>(col) * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                                -paddingTop - static_cast<float>(row) * (cellSize.y + spacing.y) - cellSize.y * 0.5f};
        ++i;
    }
}

void GridLayout::Describe(FieldTable<GridLayout>& f)
{
    f.Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("columns", &GridLayout::columns)
        .Field("paddingTop", &GridLayout::paddingTop);
}

QM_COMPONENT(GridLayout)

} // namespace qm
