#pragma once
#include "engine/Component.h"

namespace engine::ui {

/// Overrides what a layout group reads from a node. Negative values are unset.
class LayoutElement : public Component {
public:
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    /// Share of the space left over once every child has its preferred size.
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    /// Leaves the node out of its parent's layout.
    bool ignoreLayout = false;

    // What a layout reads from a node along an axis (0 width, 1 height), in the node's units.
    /// The LayoutElement's minimum, else a layout group's minimum, else 0.
    static float MinOf(const Node& node, int axis);
    /// The LayoutElement's preference, else a Text's needed size (its height measured at
    /// widthForHeight), else a layout group's preferred size, else the node's current size; never
    /// below MinOf.
    static float PreferredOf(const Node& node, int axis, float widthForHeight);
    static float FlexibleOf(const Node& node, int axis);
    /// True when an enabled LayoutElement on the node says ignoreLayout.
    static bool Ignores(const Node& node);
};

}  // namespace engine::ui
