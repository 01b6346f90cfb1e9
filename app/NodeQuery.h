#pragma once
// What scripts and tests see of the node tree: selectors, visibility, texts and the dump format.
//
// A selector is a path of node names from a root ("HomeScene/mainUI/btnSetting"), "#name" (the first
// active node of that name, depth first over the roots in draw order) or "text:TEXT" (the first
// visible node showing exactly that text).

#include <string>

#include <nlohmann/json.hpp>

#include "platform/Geometry.h"

namespace engine {
class Node;
class Engine;
}  // namespace engine

namespace app {

class NodeQuery {
public:
    explicit NodeQuery(engine::Engine& engine) : engine_(engine) {}

    /// The node a selector names, or null.
    engine::Node* Select(const std::string& selector) const;
    /// Active, not scaled or faded to nothing, not fully transparent, and at least partly on screen.
    static bool IsVisible(const engine::Node& node);
    /// The middle of the node's screen rectangle, where a tap presses; false when it lies off
    /// screen, where no finger can press.
    static bool PressPoint(const engine::Node& node, platform::Vec2& at);
    /// The text the node shows (a text display or an input field), or "".
    static std::string TextOf(const engine::Node& node);
    /// True when the node carries a control that would react to a press now.
    static bool IsInteractable(const engine::Node& node);
    /// {"scene", "orientation", "nodes": [{"path", "name", "active", "visible", "text", "rect", "interactable"}]}
    nlohmann::ordered_json Dump() const;

private:
    engine::Engine& engine_;
};

}  // namespace app
