#pragma once
#include "LayoutGroup.h"

namespace engine::ui {

/// Places the children side by side, from the left, spacing apart.
class HorizontalLayoutGroup : public LayoutGroup {
protected:
    void Arrange() override;
    Vec2 ComputeSize(bool preferred) const override;
};

}  // namespace engine::ui
