#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine::ui {

/// Where a group puts its children when they leave room over.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Base of the layout groups: arranges the node's active children (those without an ignoreLayout
/// LayoutElement) in the layout pass, after the children's own layouts. Children get their anchors
/// and pivot at their top-left corner and are placed through anchoredPosition.
///
/// Along an axis whose size a group controls, a child's size comes from LayoutElement::MinOf,
/// PreferredOf and FlexibleOf; along an axis it does not control, the child keeps its size and
/// that size is what the group measures. Force-expand gives every child a flexible share of at
/// least 1, which grows controlled children and spreads uncontrolled ones. Scale is ignored.
class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    LayoutGroup() { wantsLayout = true; }

    Padding padding;
    /// Gap between neighbours (the vertical and horizontal groups; the grid has its own).
    float spacing = 0.0f;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    /// Places the children last to first.
    bool reverseArrangement = false;

    /// Size the children need with their preferred sizes, padding included.
    Vec2 PreferredSize() const { return ComputeSize(/*preferred=*/true); }
    Vec2 MinSize() const { return ComputeSize(/*preferred=*/false); }
    /// Arranges the children now; the layout pass does it every frame.
    void LayoutNow() { Arrange(); }

protected:
    void OnLayout() override { Arrange(); }
    virtual void Arrange() = 0;
    virtual Vec2 ComputeSize(bool preferred) const = 0;

    /// The children taking part, in arrangement order.
    std::vector<Node*> LayoutChildren() const;
    /// Fraction of the free space placed before the children: x from the left, y from the top.
    Vec2 AlignmentFraction() const;
    /// Puts a child's top-left corner at (x, y) from the group's top-left (y down) with the size;
    /// a nested group whose size changed is arranged again at once.
    static void PlaceChild(Node& child, float x, float y, Vec2 size);

    /// The vertical and horizontal arrangement (main axis 1 or 0).
    void ArrangeLinear(int mainAxis);
    Vec2 LinearSize(int mainAxis, bool preferred) const;

private:
    struct Slot {
        float position = 0.0f;  ///< from the inner start (left or top edge inside the padding)
        float size = 0.0f;
    };
    /// Sizes and positions along one axis; widths is the width of each child (for heights of text).
    std::vector<Slot> LayoutAxis(int axis, int mainAxis, const std::vector<Node*>& children, float inner,
                                 const std::vector<float>& widths) const;
};

}  // namespace engine::ui
