/*
 * Answers what a layout may read from one node by trying sources in a fixed order: an enabled
 * LayoutElement whose value is not negative, then what another enabled component on the node
 * measures, then a fallback. Each axis is resolved separately, so an element can fix the width and
 * leave the height to a text.
 */
#include "LayoutElement.h"

#include <algorithm>

#include "LayoutGroup.h"
#include "Text.h"

namespace engine::ui {
namespace {

const LayoutElement* EnabledElement(const Node& node) {
    const auto* element = node.GetComponent<LayoutElement>();
    return element && element->Enabled() ? element : nullptr;
}

template <class T>
const T* EnabledOn(const Node& node) {
    const T* found = node.GetComponent<T>();
    return found && found->Enabled() ? found : nullptr;
}

}  // namespace

bool LayoutElement::Ignores(const Node& node) {
    const LayoutElement* element = EnabledElement(node);
    return element && element->ignoreLayout;
}

float LayoutElement::MinOf(const Node& node, int axis) {
    if (const LayoutElement* element = EnabledElement(node)) {
        const float value = axis == 0 ? element->minWidth : element->minHeight;
        if (value >= 0) return value;
    }
    // A group that measures with LinearSize calls back into MinOf for its own children, so nested
    // groups are resolved from the inside out.
    if (const auto* group = EnabledOn<LayoutGroup>(node)) {
        const Vec2 size = group->MinSize();
        return axis == 0 ? size.x : size.y;
    }
    return 0.0f;
}

float LayoutElement::PreferredOf(const Node& node, int axis, float widthForHeight) {
    const float minimum = MinOf(node, axis);
    if (const LayoutElement* element = EnabledElement(node)) {
        const float value = axis == 0 ? element->preferredWidth : element->preferredHeight;
        if (value >= 0) return std::max(value, minimum);
    }
    if (const auto* text = EnabledOn<Text>(node)) {
        // A width of 0 makes Text measure without wrapping, so the preferred width is that of the
        // unbroken lines, while the height depends on the width passed in.
        const float value = axis == 0 ? text->PreferredSize(0.0f).x : text->PreferredSize(widthForHeight).y;
        return std::max(value, minimum);
    }
    if (const auto* group = EnabledOn<LayoutGroup>(node)) {
        const Vec2 size = group->PreferredSize();
        return std::max(axis == 0 ? size.x : size.y, minimum);
    }
    const Vec2 size = node.Size();
    return std::max(axis == 0 ? size.x : size.y, minimum);
}

float LayoutElement::FlexibleOf(const Node& node, int axis) {
    if (const LayoutElement* element = EnabledElement(node)) {
        const float value = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
        if (value >= 0) return value;
    }
    return 0.0f;
}

}  // namespace engine::ui
