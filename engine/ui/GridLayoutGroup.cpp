/*
 * Lays children out in equal cells. ColumnCount feeds both Arrange and the row count in
 * ComputeSize, so the reported height matches the rows placed at the current width.
 */
#include "GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Gaps lie only between cells: 3 cells of 100 with gap 10 span 320.
float Span(int cells, float cell, float gap) {
    return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.0f;
}

}  // namespace

int GridLayoutGroup::ColumnCount() const {
    if (constraintCount > 0) return constraintCount;
    const float inner = GetNode().Size().x - padding.left - padding.right;
    const float step = cellSize.x + spacing.x;
    // A step of zero or less cannot be divided by, so all children go in one row.
    if (step <= 0.0f) return std::max(1, static_cast<int>(LayoutChildren().size()));
    // The last column needs no gap after it; the small slack absorbs float rounding.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step)));
}

void GridLayoutGroup::Arrange() {
    const std::vector<Node*> children = LayoutChildren();
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    const int columns = ColumnCount();
    // Rounds up: 7 children in 3 columns need 3 rows.
    const int rows = (count + columns - 1) / columns;
    const Vec2 size = GetNode().Size();
    const float innerW = size.x - padding.left - padding.right;
    const float innerH = size.y - padding.top - padding.bottom;
    const Vec2 align = AlignmentFraction();
    // A single row that is not full is aligned by the cells it has, not by the empty columns.
    const float startX = padding.left + (innerW - Span(std::min(columns, count), cellSize.x, spacing.x)) * align.x;
    const float startY = padding.top + (innerH - Span(rows, cellSize.y, spacing.y)) * align.y;
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        PlaceChild(*children[static_cast<size_t>(i)], startX + static_cast<float>(column) * (cellSize.x + spacing.x),
                   startY + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
    }
}

Vec2 GridLayoutGroup::ComputeSize(bool preferred) const {
    const int count = static_cast<int>(LayoutChildren().size());
    int widthColumns = constraintCount;
    if (widthColumns <= 0) {
        // Without a fixed count a square block is the preferred shape and one column the smallest.
        widthColumns = preferred ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))) : std::min(count, 1);
    }
    const int columns = ColumnCount();
    const int rows = count > 0 ? (count + columns - 1) / columns : 0;
    return {padding.left + padding.right + Span(widthColumns, cellSize.x, spacing.x),
            padding.top + padding.bottom + Span(rows, cellSize.y, spacing.y)};
}

}  // namespace engine::ui
