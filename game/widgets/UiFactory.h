#pragma once
// Small builders the scenes use to lay out their nodes: images, texts, localised labels and press
// buttons, named after the fields that will refer to them.

#include <string>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Geometry.h"

namespace game::language {
class LocalizedLabel;
}

namespace game::widgets {

class JustButton;

/// The game's palette.
namespace palette {
constexpr uint32_t DEEP_PURPLE = 0x2B1460;
constexpr uint32_t PURPLE = 0x5B21B6;
constexpr uint32_t MAGENTA = 0xC0267A;
constexpr uint32_t YELLOW = 0xFFD23F;
constexpr uint32_t TEAL = 0x3BCEAC;
constexpr uint32_t CORAL = 0xFF6B6B;
constexpr uint32_t WHITE = 0xFFFFFF;
}  // namespace palette

class UiFactory {
public:
    /// A child of the given size at an anchored position (anchors and pivot centred).
    static engine::Node& Child(engine::Node& parent, const std::string& name, platform::Vec2 size,
                               platform::Vec2 position = {0, 0});
    /// A child stretched over its parent (with insets left, bottom, right, top).
    static engine::Node& Fill(engine::Node& parent, const std::string& name, float inset = 0);
    static engine::ui::Image& AddImage(engine::Node& node, const std::string& sprite, uint32_t rgb = palette::WHITE,
                                       float alpha = 1.0f);
    static engine::ui::Text& AddText(engine::Node& node, const std::string& text, float fontSize,
                                     uint32_t rgb = palette::WHITE, bool bold = false);
    /// A text that fetches its content by key (the English text stays until the lookup answers).
    static language::LocalizedLabel& AddLabel(engine::Node& node, const std::string& key, const std::string& english,
                                              float fontSize, uint32_t rgb = palette::WHITE, bool bold = true);
    /// A press button with its picture and (when key is set) a localised caption child "txtCaption".
    static widgets::JustButton& AddButton(engine::Node& node, const std::string& sprite, const std::string& key = "",
                                       const std::string& english = "", float fontSize = 52,
                                       uint32_t textRgb = palette::DEEP_PURPLE);
    /// A round press button that shrinks around its centre, with an icon child (iconName) of the
    /// given size that lets taps through to the button.
    static widgets::JustButton& AddIconButton(engine::Node& node, const std::string& icon, float iconSize,
                                           const std::string& iconName, uint32_t iconRgb = palette::WHITE);
    /// A popup's body under root: a full-screen dim "imgBackdrop" that swallows every tap missing
    /// the card, and the white rounded card of the given size (named cardName), which it returns.
    static engine::Node& AddPopupCard(engine::Node& root, platform::Vec2 size, float backdropAlpha = 0.75f,
                                      const std::string& cardName = "nCenter");
};

}  // namespace game::widgets
