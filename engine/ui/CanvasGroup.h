#pragma once
#include "engine/Component.h"

namespace engine::ui {

/// Fades a whole subtree and can take it out of hit testing and interaction.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// Product of the alpha of every enabled group from node up to the root.
    static float AlphaOf(const Node& node);
    /// False when an enabled group on node or above is not interactable.
    static bool AllowsInteraction(const Node& node);
};

}  // namespace engine::ui
