#include "Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawContext.h"

namespace engine::ui {

platform::Color Graphic::DrawColor(const DrawContext& context) const {
    return {color.r * tintMultiplier.r, color.g * tintMultiplier.g, color.b * tintMultiplier.b,
            color.a * tintMultiplier.a * context.alpha};
}

float Graphic::DrawScale() const {
    const Vec2 scale = GetNode().WorldScale();
    // A node squashed on one axis by a tween should not grow its text on the other: take the smaller.
    return std::min(std::fabs(scale.x), std::fabs(scale.y));
}

}  // namespace engine::ui
