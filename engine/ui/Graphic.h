#pragma once
#include "engine/Component.h"
#include "platform/Geometry.h"

namespace engine::ui {

/// Base of the components that draw something: a colour, a tint a control may set, and whether
/// a press on the node's rectangle lands on it.
class Graphic : public Component {
public:
    platform::Color color = platform::Color::White();
    bool raycastTarget = true;
    /// Multiplied into color when drawing; a Selectable sets it for its pressed and disabled looks.
    platform::Color tintMultiplier = platform::Color::White();

    bool IsRaycastTarget() const override { return raycastTarget; }

protected:
    /// color * tintMultiplier, with the alpha of the fading groups above applied.
    platform::Color DrawColor(const DrawContext& context) const;
    /// Scale from reference pixels to screen pixels for sizes drawn on this node (font sizes, radii).
    float DrawScale() const;
};

}  // namespace engine::ui
