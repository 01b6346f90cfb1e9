#pragma once
#include "LayoutGroup.h"

namespace engine::ui {

/// Places the children one under another, from the top, spacing apart.
class VerticalLayoutGroup : public LayoutGroup {
protected:
    void Arrange() override;
    Vec2 ComputeSize(bool preferred) const override;
};

}  // namespace engine::ui
