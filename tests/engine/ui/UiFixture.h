#pragma once
// Helpers shared by the UI component tests: placing nodes in screen pixels, dragging, typing and
// reading what was drawn.

#include <string>
#include <vector>

#include "../support/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace uitest {

using engine::Node;
using platform::RectF;
using platform::Vec2;
using Kind = testsupport::RecordingRenderer::DrawCall::Kind;

/// Puts node's bottom-left corner at (x, y) of its parent's bottom-left corner (y up), size w x h.
inline Node& Place(Node& node, float x, float y, float w, float h) {
    node.SetAnchors({0, 0}, {0, 0});
    node.SetPivot({0, 0});
    node.SetAnchoredPosition({x, y});
    node.SetSizeDelta({w, h});
    return node;
}

/// A button with a plain Image under parent, counting its clicks into *clicks.
inline engine::ui::Button& AddButton(Node& parent, const std::string& name, RectF rect, int* clicks) {
    Node& node = Place(parent.CreateChild(name), rect.x, rect.y, rect.w, rect.h);
    node.AddComponent<engine::ui::Image>();
    auto& button = node.AddComponent<engine::ui::Button>();
    button.onClick.AddListener([clicks] { ++*clicks; });
    return button;
}

inline Vec2 ScreenCenter(const Node& node) {
    const RectF r = node.ScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

class UiFixture : public testsupport::EngineFixture {
protected:
    using Type = platform::InputEvent::Type;

    /// Presses at from, moves by delta in steps (one frame each) and releases there.
    void Drag(Vec2 from, Vec2 delta, int steps = 4) {
        Pointer(Type::PointerDown, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Pointer(Type::PointerMove, {from.x + delta.x * t, from.y + delta.y * t});
            Frames(1);
        }
        Pointer(Type::PointerUp, from + delta);
        Frames(1);
    }
    void TypeText(const std::string& utf8) {
        platform::InputEvent e;
        e.type = Type::Text;
        e.text = utf8;
        engine->HandleEvent(e);
        Frames(1);
    }
    void Press(platform::Key key) {
        platform::InputEvent e;
        e.type = Type::KeyDown;
        e.key = key;
        engine->HandleEvent(e);
        Frames(1);
    }
    /// Draws the current state and returns the calls of one kind, in draw order.
    std::vector<testsupport::RecordingRenderer::DrawCall> Drawn(Kind kind) {
        engine->Render();
        std::vector<testsupport::RecordingRenderer::DrawCall> out;
        for (const auto& call : renderer.calls) {
            if (call.kind == kind) out.push_back(call);
        }
        return out;
    }
};

}  // namespace uitest
