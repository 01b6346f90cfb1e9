/*
 * Build lays out the whole scene in code and adds the component last, handing it the button and
 * the counter text it has just made. Awake then connects the two, so a tap raises the count and
 * rewrites the text.
 */
#include "PlaceholderScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::shell {

void PlaceholderScene::Build(engine::Node& root) {
    root.AddComponent<engine::ui::CanvasScaler>().matchWidthOrHeight = 0.5f;
    auto& background = root.CreateChild("imgBG");
    background.Stretch();
    background.AddComponent<engine::ui::Image>().color = platform::Color::Rgb(0x3B1F7A);

    auto& title = root.CreateChild("txtTitle");
    title.SetSize({900, 200});
    title.SetAnchoredPosition({0, 400});
    auto& titleText = title.AddComponent<engine::ui::Text>();
    titleText.text = "Tobrelin";
    titleText.fontSize = 120;
    titleText.bold = true;

    auto& count = root.CreateChild("txtCount");
    count.SetSize({900, 120});
    count.SetAnchoredPosition({0, 150});
    auto& countText = count.AddComponent<engine::ui::Text>();
    countText.text = "0";
    countText.fontSize = 64;

    auto& button = root.CreateChild("btnTap");
    button.SetSize({520, 160});
    button.SetAnchoredPosition({0, -150});
    auto& buttonImage = button.AddComponent<engine::ui::Image>();
    buttonImage.color = platform::Color::Rgb(0xFFC83D);
    // Half the button's height of 160, which makes its ends full half circles.
    buttonImage.cornerRadius = 80;
    auto& buttonComponent = button.AddComponent<engine::ui::Button>();
    auto& label = button.CreateChild("txtLabel");
    label.Stretch();
    auto& labelText = label.AddComponent<engine::ui::Text>();
    labelText.text = "Tap";
    labelText.fontSize = 60;
    labelText.bold = true;
    labelText.color = platform::Color::Rgb(0x2A1458);

    auto& scene = root.AddComponent<PlaceholderScene>();
    // Awake uses both pointers without a null check, so they have to be set before it runs.
    scene.btnTap = &buttonComponent;
    scene.txtCount = &countText;
}

void PlaceholderScene::Awake() {
    // The count goes up before it is shown, so the first tap turns "0" into "1".
    btnTap->onClick.AddListener([this] { txtCount->text = std::to_string(++taps_); });
}

}  // namespace game::shell
