/*
 * Finds and describes nodes for scripts by walking the live tree from the scene roots. Select
 * chooses one of three searches from the way the selector begins, and Dump flattens the whole tree
 * into one JSON array, each parent before its children. Both draw on the static tests for
 * visibility and text, which read components and screen rectangles at the moment of the call, so
 * an answer holds only until the tree changes.
 */
#include "NodeQuery.h"

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// A node scaled or faded below these reads as hidden to scripts, as it does to a player.
constexpr float MIN_VISIBLE_SCALE = 1e-4f;
constexpr float MIN_VISIBLE_ALPHA = 0.001f;

void Roots(engine::Engine& engine, std::vector<engine::Node*>& out) { engine.Scenes().CollectRoots(out); }

// Depth first with the parent tried before its children. An inactive node ends the search of its
// branch, but an active one that fails IsVisible does not: its children are still tried.
engine::Node* FindByText(engine::Node& node, const std::string& text) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (NodeQuery::TextOf(node) == text && NodeQuery::IsVisible(node)) return &node;
    for (int i = 0; i < node.ChildCount(); ++i) {
        if (auto* found = FindByText(*node.Child(i), text)) return found;
    }
    return nullptr;
}

// Strict comparisons, so rectangles that only share an edge do not overlap: x from 0 to 10 misses
// x from 10 to 20. A rectangle of zero size strictly inside the other does count.
bool Overlaps(const platform::RectF& a, const platform::RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Rounds in double so that the JSON shows a short number: 12.34f is written as 12.3 and not with
// the float's trailing digits.
double Round1(float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; }

// Inactive and hidden nodes are dumped as well; their flags tell them apart. The array is flat, so
// the path is what shows where a node sits.
void DumpNode(const engine::Node& node, nlohmann::ordered_json& nodes) {
    const platform::RectF r = node.ScreenRect();
    nlohmann::ordered_json entry;
    entry["path"] = node.Path();
    entry["name"] = node.Name();
    entry["active"] = node.ActiveInHierarchy();
    entry["visible"] = NodeQuery::IsVisible(node);
    entry["text"] = NodeQuery::TextOf(node);
    entry["rect"] = {Round1(r.x), Round1(r.y), Round1(r.w), Round1(r.h)};
    entry["interactable"] = NodeQuery::IsInteractable(node);
    nodes.push_back(std::move(entry));
    for (int i = 0; i < node.ChildCount(); ++i) DumpNode(*node.Child(i), nodes);
}

}  // namespace

engine::Node* NodeQuery::Select(const std::string& selector) const {
    std::vector<engine::Node*> roots;
    Roots(engine_, roots);
    if (selector.rfind("text:", 0) == 0) {
        // A bare "text:" leaves an empty string, which matches the first visible node whose TextOf
        // is empty, including nodes with no text component.
        const std::string text = selector.substr(5);
        // Topmost first: later roots draw over earlier ones.
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
            if (auto* found = FindByText(**it, text)) return found;
        }
        return nullptr;
    }
    if (!selector.empty() && selector[0] == '#') {
        const std::string name = selector.substr(1);
        for (auto* root : roots) {
            if (auto* found = root->FindDeep(name, /*activeOnly=*/true)) return found;
        }
        return nullptr;
    }
    // Without a slash, find gives npos and substr keeps the whole selector, so the root of that
    // name is itself the answer.
    const auto slash = selector.find('/');
    const std::string first = selector.substr(0, slash);
    for (auto* root : roots) {
        // Roots may share a name: when the rest of the path is not found under one, the next root
        // of that name is tried.
        if (root->Name() != first) continue;
        if (slash == std::string::npos) return root;
        if (auto* found = root->Find(selector.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool NodeQuery::IsVisible(const engine::Node& node) {
    if (!node.ActiveInHierarchy()) return false;
    const platform::Vec2 scale = node.WorldScale();
    if (std::fabs(scale.x) < MIN_VISIBLE_SCALE || std::fabs(scale.y) < MIN_VISIBLE_SCALE) return false;
    // The group's alpha and the graphic's own alpha below are compared separately, not multiplied,
    // so 0.02 for each passes.
    if (engine::ui::CanvasGroup::AlphaOf(node) <= MIN_VISIBLE_ALPHA) return false;
    // A node without a Graphic skips this test, so a plain container can count as visible.
    if (const auto* graphic = node.GetComponent<engine::ui::Graphic>()) {
        if (!graphic->Enabled() || graphic->color.a <= MIN_VISIBLE_ALPHA) return false;
    }
    platform::RectF visibleArea{0, 0, static_cast<float>(engine::Screen::Width()),
                                static_cast<float>(engine::Screen::Height())};
    const platform::RectF rect = node.ScreenRect();
    if (!Overlaps(rect, visibleArea)) return false;
    // Starts at the parent, so a mask on the node itself is not consulted. The node must overlap
    // every enabled mask above it, each taken alone; a partial overlap is enough.
    for (const engine::Node* n = node.Parent(); n; n = n->Parent()) {
        const auto* mask = n->GetComponent<engine::ui::RectMask>();
        if (mask && mask->Enabled() && !Overlaps(rect, n->ScreenRect())) return false;
    }
    return true;
}

bool NodeQuery::PressPoint(const engine::Node& node, platform::Vec2& at) {
    const platform::RectF r = node.ScreenRect();
    // Set even when the result is false. The far edges are outside: on a screen 1080 wide, x =
    // 1079.5 can be pressed and x = 1080 cannot.
    at = {r.x + r.w / 2, r.y + r.h / 2};
    return at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(engine::Screen::Width()) &&
           at.y < static_cast<float>(engine::Screen::Height());
}

std::string NodeQuery::TextOf(const engine::Node& node) {
    // The input field is asked first, so its content wins on a node that also has a Text
    // component.
    if (const auto* field = node.GetComponent<engine::ui::InputField>()) return field->GetText();
    if (const auto* text = node.GetComponent<engine::ui::Text>()) return text->text;
    return "";
}

bool NodeQuery::IsInteractable(const engine::Node& node) {
    const auto* selectable = node.GetComponent<engine::ui::Selectable>();
    return selectable && selectable->IsInteractable();
}

nlohmann::ordered_json NodeQuery::Dump() const {
    nlohmann::ordered_json out;
    out["scene"] = engine_.Scenes().ActiveSceneName();
    out["orientation"] = engine::OrientationName(engine::Screen::GetOrientation());
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
    std::vector<engine::Node*> roots;
    Roots(engine_, roots);
    for (auto* root : roots) DumpNode(*root, nodes);
    out["nodes"] = std::move(nodes);
    return out;
}

}  // namespace app
