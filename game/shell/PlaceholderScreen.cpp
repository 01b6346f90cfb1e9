#include "PlaceholderScreen.h"

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/content/DataUseInGame.h"
#include "game/language/LanguageControl.h"
#include "game/language/LocalizedLabel.h"

namespace game::shell {
namespace {

engine::ui::Text& AddText(engine::Node& parent, const std::string& name, const std::string& text, float size,
                          platform::Vec2 box, platform::Vec2 position) {
    auto& node = parent.CreateChild(name);
    node.SetSize(box);
    node.SetAnchoredPosition(position);
    auto& label = node.AddComponent<engine::ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.bold = true;
    return label;
}

engine::ui::Button& AddButton(engine::Node& parent, const std::string& name, const std::string& caption,
                              platform::Vec2 size, uint32_t rgb) {
    auto& node = parent.CreateChild(name);
    node.SetSize(size);
    auto& image = node.AddComponent<engine::ui::Image>();
    image.color = platform::Color::Rgb(rgb);
    image.cornerRadius = 36;
    auto& button = node.AddComponent<engine::ui::Button>();
    auto& label = node.CreateChild("txtName");
    label.Stretch(24, 0, 24, 0);
    auto& text = label.AddComponent<engine::ui::Text>();
    text.text = caption;
    text.fontSize = 48;
    text.bold = true;
    text.bestFit = true;
    text.maxFontSize = 48;
    text.color = platform::Color::Rgb(0x2A1458);
    return button;
}

void Background(engine::Node& root, engine::Vec2 reference, uint32_t rgb) {
    // Every scene that uses the data store carries one; it saves the record when focus is lost.
    root.CreateChild("DataUseInGame").AddComponent<content::DataUseInGame>();
    auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
    scaler.referenceResolution = reference;
    scaler.matchWidthOrHeight = 0.5f;
    auto& bg = root.CreateChild("imgBG");
    bg.Stretch();
    bg.AddComponent<engine::ui::Image>().color = platform::Color::Rgb(rgb);
}

void BuildBack(engine::Node& root, const char* title) {
    auto& info = AddText(root, "txtTitle", title, 96, {1600, 160}, {0, 200});
    (void)info;
    AddText(root, "txtTopic", content::DataUseInGame::currentTopic, 64, {1600, 120}, {0, 40});
    auto& back = AddButton(root, "btnBack", "Back to decks", {560, 140}, 0xFFC83D);
    back.GetNode().SetAnchoredPosition({0, -220});
    back.onClick.AddListener([] { engine::Engine::Get().Scenes().LoadScene("HomeScene"); });
}

std::string Localise(const std::string& english) {
    auto* language = language::LanguageControl::instance;
    const std::string text = language ? language->GetStringByKey(content::DataUseInGame::GetIDWord(english)) : "";
    return text.empty() ? english : text;
}

}  // namespace

void PlaceholderScreen::BuildHome(engine::Node& root) {
    Background(root, {1080, 1920}, 0x3B1F7A);
    AddText(root, "txtTitle", "Tobrelin", 120, {900, 200}, {0, 780});
    auto& pick = AddText(root, "txtPick", "Pick a deck to start playing!", 52, {960, 100}, {0, 650});
    pick.bold = false;
    pick.GetNode().AddComponent<language::LocalizedLabel>().idString = "ui_pick_deck";
    const auto& allDecks = content::DataUseInGame::Data().listWordData;
    if (!allDecks.empty()) {
        // A paragraph in the interface language, aligned to the start of its reading direction.
        auto& about = AddText(root, "txtDescription", Localise(allDecks[0].description), 44, {960, 160}, {0, -820});
        about.bold = false;
        about.bestFit = false;
        about.alignH = language::LanguageControl::IsRightToLeft() ? platform::TextAlignH::Right : platform::TextAlignH::Left;
    }
    auto& list = root.CreateChild("listCard");
    list.SetSize({900, 1200});
    list.SetAnchoredPosition({0, -100});
    auto& layout = list.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout.spacing = 24;
    layout.childAlignment = engine::ui::ChildAlignment::UpperCenter;
    const auto& decks = content::DataUseInGame::Data().listWordData;
    for (size_t i = 0; i < decks.size() && i < 8; ++i) {
        const std::string topic = decks[i].topic;
        auto& button = AddButton(list, "listCard_" + std::to_string(i), Localise(topic), {900, 120}, 0xFFC83D);
        button.onClick.AddListener([topic] {
            content::DataUseInGame::currentTopic = topic;
            content::DataUseInGame::playTime = 30;
            engine::Engine::Get().Scenes().LoadScene("GameScene");
        });
    }
    root.AddComponent<PlaceholderScreen>().orientation = engine::Orientation::Portrait;
}

void PlaceholderScreen::BuildTurn(engine::Node& root) {
    Background(root, {1920, 1080}, 0x1F6F8B);
    BuildBack(root, "Turn");
    root.AddComponent<PlaceholderScreen>().orientation = engine::Orientation::LandscapeLeft;
}

void PlaceholderScreen::BuildDuo(engine::Node& root) {
    Background(root, {1920, 1080}, 0x8B1F5C);
    BuildBack(root, "Duo");
    root.AddComponent<PlaceholderScreen>().orientation = engine::Orientation::LandscapeLeft;
}

void PlaceholderScreen::Start() { engine::Screen::SetOrientation(orientation); }

}  // namespace game::shell
