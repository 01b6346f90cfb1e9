/*
 * Arranges a group's children in a row or column and measures the size they need. ArrangeLinear
 * collects the children, solves the horizontal axis, then the vertical axis with the resulting
 * widths, and places each child from its two slots. LayoutAxis does the solving: on the main axis
 * the children share the room one after another, on the cross axis each is fitted alone.
 * LinearSize combines the same child measures without moving anything.
 */
#include "LayoutGroup.h"

#include <algorithm>

#include "LayoutElement.h"

namespace engine::ui {
namespace {

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

std::vector<Node*> LayoutGroup::LayoutChildren() const {
    std::vector<Node*> children;
    const Node& node = GetNode();
    children.reserve(static_cast<size_t>(node.ChildCount()));
    for (int i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.Child(i);
        if (child->ActiveSelf() && !LayoutElement::Ignores(*child)) children.push_back(child);
    }
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    return children;
}

Vec2 LayoutGroup::AlignmentFraction() const {
    // The enumerators run row by row, three to a row, so the remainder is the column and the
    // quotient the row: LowerCenter is 7, which gives {0.5, 1}. Reordering the enum would break
    // this.
    const int index = static_cast<int>(childAlignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

void LayoutGroup::PlaceChild(Node& child, float x, float y, Vec2 size) {
    const Vec2 before = child.Size();
    // Both anchors sit on one point, the parent's top-left corner, so the size delta is the whole
    // size; y is negated because the callers count it downwards.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetPivot({0, 1});
    child.SetSizeDelta(size);
    child.SetAnchoredPosition({x, -y});
    if (before == size) return;
    // The nested group was arranged for its old size, so its children's places are stale.
    // Returning early on an equal size avoids repeating that work down the tree.
    if (auto* group = child.GetComponent<LayoutGroup>(); group && group->Enabled()) group->LayoutNow();
}

std::vector<LayoutGroup::Slot> LayoutGroup::LayoutAxis(int axis, int mainAxis, const std::vector<Node*>& children,
                                                      float inner, const std::vector<float>& widths) const {
    const bool controlled = axis == 0 ? controlChildWidth : controlChildHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float align = Axis(AlignmentFraction(), axis);
    const size_t count = children.size();
    std::vector<float> minimum(count), preferred(count), flexible(count), current(count);
    for (size_t i = 0; i < count; ++i) {
        const Node& child = *children[i];
        current[i] = Axis(child.Size(), axis);
        if (controlled) {
            minimum[i] = LayoutElement::MinOf(child, axis);
            preferred[i] = LayoutElement::PreferredOf(child, axis, widths[i]);
            flexible[i] = LayoutElement::FlexibleOf(child, axis);
        } else {
            // With minimum equal to preferred, the shrinking below cannot change an uncontrolled
            // child.
            minimum[i] = preferred[i] = current[i];
            flexible[i] = 0.0f;
        }
        if (expand) flexible[i] = std::max(flexible[i], 1.0f);
    }

    std::vector<Slot> slots(count);
    if (axis != mainAxis) {
        for (size_t i = 0; i < count; ++i) {
            float size = current[i];
            // With minimum 20 and preferred 60, an inner size of 100 gives 60 without flexibility
            // and 100 with it; an inner size of 10 gives 20, which overflows. Both upper bounds
            // are at least the minimum, as std::clamp requires.
            if (controlled) size = std::clamp(inner, minimum[i], flexible[i] > 0 ? std::max(inner, minimum[i]) : preferred[i]);
            slots[i] = {(inner - size) * align, size};
        }
        return slots;
    }

    // The gaps count in both totals, so they cancel out of the difference and keep their full
    // width when the children shrink.
    const float gaps = count > 1 ? spacing * static_cast<float>(count - 1) : 0.0f;
    float totalMin = gaps, totalPreferred = gaps, totalFlexible = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        totalMin += minimum[i];
        totalPreferred += preferred[i];
        totalFlexible += flexible[i];
    }
    // Short of room: shrink from preferred towards minimum; room over: share it by flexibility.
    float towardsPreferred = 1.0f;
    float perFlexible = 0.0f;
    if (inner < totalPreferred) {
        // Two children with minimum 20 and preferred 60, spacing 10 and inner 90 have totals 50
        // and 130, so the factor is 40 / 80 = 0.5 and each child gets 40. Equal totals would
        // divide by zero.
        towardsPreferred = totalPreferred > totalMin ? std::clamp((inner - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f) : 0.0f;
    } else if (totalFlexible > 0.0f) {
        // With inner 200 instead, 70 is left over; two children of flexibility 1 get 35 each and
        // end at 95.
        perFlexible = (inner - totalPreferred) / totalFlexible;
    }
    float used = gaps;
    for (size_t i = 0; i < count; ++i) {
        slots[i].size = minimum[i] + (preferred[i] - minimum[i]) * towardsPreferred + flexible[i] * perFlexible;
        used += slots[i].size;
    }
    // Zero when flexible children took up all the room; negative when even the minimum sizes
    // overflow and the alignment is not at the start.
    float position = (inner - used) * align;
    for (size_t i = 0; i < count; ++i) {
        const float slotSize = slots[i].size;
        // An uncontrolled child keeps its size and sits in its slot by the alignment.
        slots[i].position = controlled ? position : position + (slotSize - current[i]) * align;
        if (!controlled) slots[i].size = current[i];
        // Advances by the slot, not by the child's own size, which is what spreads expanded
        // children that keep their size.
        position += slotSize + spacing;
    }
    return slots;
}

void LayoutGroup::ArrangeLinear(int mainAxis) {
    const std::vector<Node*> children = LayoutChildren();
    if (children.empty()) return;
    const Vec2 size = GetNode().Size();
    const float innerW = size.x - padding.left - padding.right;
    const float innerH = size.y - padding.top - padding.bottom;
    // The horizontal pass needs these only as an argument: PreferredOf does not use the width when
    // asked for axis 0.
    std::vector<float> widths(children.size());
    for (size_t i = 0; i < children.size(); ++i) widths[i] = children[i]->Size().x;
    // Widths first: the height a wrapping text needs depends on the width it gets.
    const std::vector<Slot> xs = LayoutAxis(0, mainAxis, children, innerW, widths);
    for (size_t i = 0; i < children.size(); ++i) widths[i] = xs[i].size;
    const std::vector<Slot> ys = LayoutAxis(1, mainAxis, children, innerH, widths);
    for (size_t i = 0; i < children.size(); ++i) {
        PlaceChild(*children[i], padding.left + xs[i].position, padding.top + ys[i].position, {xs[i].size, ys[i].size});
    }
}

Vec2 LayoutGroup::LinearSize(int mainAxis, bool preferred) const {
    const std::vector<Node*> children = LayoutChildren();
    Vec2 total{padding.left + padding.right, padding.top + padding.bottom};
    // Also protects the gap count further down, where an unsigned size of 0 minus 1 would wrap to
    // a huge number.
    if (children.empty()) return total;
    const Vec2 size = GetNode().Size();
    std::vector<float> widths(children.size());
    for (size_t i = 0; i < children.size(); ++i) widths[i] = children[i]->Size().x;
    if (controlChildWidth) {
        // The widths the children would get at the group's current width.
        const std::vector<Slot> xs = LayoutAxis(0, mainAxis, children, size.x - padding.left - padding.right, widths);
        for (size_t i = 0; i < children.size(); ++i) widths[i] = xs[i].size;
    }
    float along[2] = {0.0f, 0.0f};
    for (size_t i = 0; i < children.size(); ++i) {
        const Node& child = *children[i];
        for (int axis = 0; axis < 2; ++axis) {
            const bool controlled = axis == 0 ? controlChildWidth : controlChildHeight;
            float value = Axis(child.Size(), axis);
            if (controlled) {
                value = preferred ? LayoutElement::PreferredOf(child, axis, widths[i]) : LayoutElement::MinOf(child, axis);
            }
            // Sizes add up along the main axis and the largest one counts across it: widths 30 and
            // 50 with spacing 10 need 90 in a row but 50 in a column, before padding.
            along[axis] = axis == mainAxis ? along[axis] + value : std::max(along[axis], value);
        }
    }
    along[mainAxis] += spacing * static_cast<float>(children.size() - 1);
    return {total.x + along[0], total.y + along[1]};
}

}  // namespace engine::ui
