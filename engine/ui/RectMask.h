#pragma once
#include "engine/Component.h"

namespace engine::ui {

/// Clips the drawing and the hit testing of the node's children to its rectangle.
class RectMask : public Component {
protected:
    void Draw(DrawContext& context) override;
    void DrawAfterChildren(DrawContext& context) override;
};

}  // namespace engine::ui
