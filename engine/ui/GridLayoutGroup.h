#pragma once
#include "LayoutGroup.h"

namespace engine::ui {

/// Places the children in cells of cellSize, row by row from the upper-left corner. The block of
/// cells is aligned by childAlignment; every child is given the cell size. The base's float
/// spacing and the control and expand flags do not apply here.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100.0f, 100.0f};
    /// Gap between columns (x) and between rows (y); hides the base's single spacing.
    Vec2 spacing{0.0f, 0.0f};
    /// Number of columns; 0 fits as many as the width allows.
    int constraintCount = 0;

    /// Columns used at the group's current width.
    int ColumnCount() const;

protected:
    void Arrange() override;
    Vec2 ComputeSize(bool preferred) const override;
};

}  // namespace engine::ui
