#pragma once
#include "engine/Component.h"

namespace engine::ui {

/// Sizes its node to what its content needs: the layout group on the node, or else what
/// LayoutElement::MinOf / PreferredOf read from it (a Text, a LayoutElement).
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() { wantsLayout = true; }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Resizes the node now; the layout pass does it every frame while enabled.
    void Fit();

protected:
    void OnLayout() override { Fit(); }
};

}  // namespace engine::ui
