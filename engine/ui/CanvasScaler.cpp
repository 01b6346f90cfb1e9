/*
 * Works out how many screen pixels one reference unit takes, then sizes, scales and centres the
 * node to cover the screen. Apply divides the screen size by the factor it scales with, so the two
 * cancel out in pixels.
 */
#include "CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"

namespace engine::ui {

float CanvasScaler::ScaleFactor() const {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    if (width <= 0 || height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(width / referenceResolution.x);
    const float logHeight = std::log2(height / referenceResolution.y);
    // Blending the logarithms treats growing and shrinking alike: ratios 2 and 0.5 at match 0.5
    // have logs 1 and -1, which blend to 0 and a scale of 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float CanvasScaler::ScaleFactor(const Node& node) {
    const auto* scaler = node.GetComponentInParent<CanvasScaler>();
    return scaler ? scaler->ScaleFactor() : 1.0f;
}

void CanvasScaler::Apply() {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    if (width <= 0 || height <= 0) return;
    const float scale = ScaleFactor();
    Node& node = GetNode();
    const Vec2 parentScale = node.Parent() ? node.Parent()->WorldScale() : Vec2{1, 1};
    node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node.SetPivot({0.5f, 0.5f});
    node.SetSizeDelta({width / scale, height / scale});
    // Dividing by the parent's scale keeps it from being applied twice.
    node.SetLocalScale({parentScale.x != 0 ? scale / parentScale.x : scale, parentScale.y != 0 ? scale / parentScale.y : scale});
    node.SetWorldPosition({width * 0.5f, height * 0.5f});
}

}  // namespace engine::ui
