#include "ContentSizeFitter.h"

#include "LayoutElement.h"
#include "LayoutGroup.h"

namespace engine::ui {

void ContentSizeFitter::Fit() {
    Node& node = GetNode();
    auto* group = node.GetComponent<LayoutGroup>();
    if (group && !group->Enabled()) group = nullptr;
    const Vec2 before = node.Size();
    auto measure = [&](FitMode mode, int axis) {
        if (group) {
            const Vec2 size = mode == FitMode::MinSize ? group->MinSize() : group->PreferredSize();
            return axis == 0 ? size.x : size.y;
        }
        return mode == FitMode::MinSize ? LayoutElement::MinOf(node, axis)
                                        : LayoutElement::PreferredOf(node, axis, node.Size().x);
    };
    // Width first: the height of wrapping text depends on it.
    if (horizontalFit != FitMode::Unconstrained) node.SetSize({measure(horizontalFit, 0), node.Size().y});
    if (verticalFit != FitMode::Unconstrained) node.SetSize({node.Size().x, measure(verticalFit, 1)});
    // The group on this node may have arranged its children for the old size already.
    if (group && !(node.Size() == before)) group->LayoutNow();
}

}  // namespace engine::ui
