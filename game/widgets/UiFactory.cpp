/*
 * Builds UI nodes from small static steps that keep no state. Child and Fill create and place a
 * node, AddImage and AddText put a component on it, and the label, button and popup builders
 * combine these. Each returns a reference to what it made, so callers can adjust it afterwards.
 */
#include "UiFactory.h"

#include "game/widgets/JustButton.h"
#include "game/language/LocalizedLabel.h"

namespace game::widgets {

engine::Node& UiFactory::Child(engine::Node& parent, const std::string& name, platform::Vec2 size,
                               platform::Vec2 position) {
    engine::Node& node = parent.CreateChild(name);
    node.SetSizeDelta(size);
    node.SetAnchoredPosition(position);
    return node;
}

// The one inset applies to all four sides: 24 inside a 200 by 100 parent leaves 152 by 52.
engine::Node& UiFactory::Fill(engine::Node& parent, const std::string& name, float inset) {
    engine::Node& node = parent.CreateChild(name);
    node.Stretch(inset, inset, inset, inset);
    return node;
}

engine::ui::Image& UiFactory::AddImage(engine::Node& node, const std::string& sprite, uint32_t rgb, float alpha) {
    auto& image = node.AddComponent<engine::ui::Image>();
    image.sprite = sprite;
    // Rgb reads the colour as 0xRRGGBB, so 0xFFD23F becomes about 1.0, 0.82, 0.25; alpha is passed
    // separately.
    image.color = platform::Color::Rgb(rgb, alpha);
    return image;
}

engine::ui::Text& UiFactory::AddText(engine::Node& node, const std::string& text, float fontSize, uint32_t rgb,
                                     bool bold) {
    auto& label = node.AddComponent<engine::ui::Text>();
    label.text = text;
    label.fontSize = fontSize;
    // The maximum equals the requested size, so fitting can only shrink the text, down to 40
    // percent: 52 may fall to 20.8.
    label.maxFontSize = fontSize;
    label.minFontSize = fontSize * 0.4f;
    label.bestFit = true;  // every language must fit its box
    label.bold = bold;
    label.color = platform::Color::Rgb(rgb);
    return label;
}

language::LocalizedLabel& UiFactory::AddLabel(engine::Node& node, const std::string& key, const std::string& english,
                                              float fontSize, uint32_t rgb, bool bold) {
    // The Text goes on before the LocalizedLabel, so the English wording is already in place when
    // the label arrives.
    AddText(node, english, fontSize, rgb, bold);
    auto& label = node.AddComponent<language::LocalizedLabel>();
    label.idString = key;
    return label;
}

widgets::JustButton& UiFactory::AddButton(engine::Node& node, const std::string& sprite, const std::string& key,
                                       const std::string& english, float fontSize, uint32_t textRgb) {
    auto& image = AddImage(node, sprite);
    auto& button = node.AddComponent<widgets::JustButton>();
    button.targetGraphic = &image;
    // Without a key no caption is made, and english, fontSize and textRgb go unused.
    if (!key.empty()) {
        engine::Node& caption = Fill(node, "txtCaption", 24);
        AddLabel(caption, key, english, fontSize, textRgb);
        // AddLabel returns the label, not its Text, so the Text it just added is fetched here.
        // Taps must pass through it to the button's image.
        caption.GetComponent<engine::ui::Text>()->raycastTarget = false;
    }
    return button;
}

widgets::JustButton& UiFactory::AddIconButton(engine::Node& node, const std::string& icon, float iconSize,
                                           const std::string& iconName, uint32_t iconRgb) {
    auto& button = AddButton(node, "images/btn_round");
    button.mPivotForFX = PivotForScale::Center;
    AddImage(Child(node, iconName, {iconSize, iconSize}), icon, iconRgb).raycastTarget = false;
    return button;
}

engine::Node& UiFactory::AddPopupCard(engine::Node& root, platform::Vec2 size, float backdropAlpha,
                                      const std::string& cardName) {
    AddImage(Fill(root, "imgBackdrop"), "", palette::DEEP_PURPLE, backdropAlpha);
    // Content belongs under the returned card. backdropAlpha affects only the backdrop; the card
    // keeps AddImage's default alpha of 1.
    engine::Node& card = Child(root, cardName, size);
    AddImage(card, "", palette::WHITE).cornerRadius = 60;
    return card;
}

}  // namespace game::widgets
