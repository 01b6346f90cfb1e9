#pragma once
#include "engine/Component.h"

namespace engine::ui {

/// Makes its node (a scene root) cover the screen in reference units, so the scene can be laid
/// out for one reference resolution and shown on any screen.
class CanvasScaler : public Component {
public:
    CanvasScaler() { wantsLayout = true; }

    Vec2 referenceResolution{1080.0f, 1920.0f};
    /// 0 scales by the width ratio, 1 by the height ratio; between them a logarithmic blend.
    float matchWidthOrHeight = 0.0f;

    /// Screen pixels per reference unit for the current screen.
    float ScaleFactor() const;
    /// The scale of the nearest CanvasScaler on node or above; 1 without one.
    static float ScaleFactor(const Node& node);
    /// Applies the scale and size now (also done on enable and in every layout pass).
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    /// Before the children's layouts, which read the size it sets.
    void OnPreLayout() override { Apply(); }
};

}  // namespace engine::ui
