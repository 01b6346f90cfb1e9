/*
 * BuildDuo puts together the whole scene from UiFactory pieces, with the component itself added
 * last. Start turns the screen to landscape, and the back button loads the home scene by name.
 */
#include "PlaceholderScreen.h"

#include "OrientedCanvas.h"
#include "UiFactory.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "game/content/DataUseInGame.h"
#include "game/home/JustButton.h"
#include "game/language/LanguageControl.h"

namespace game::shell {

void PlaceholderScreen::BuildDuo(engine::Node& root) {
    root.AddComponent<OrientedCanvas>();
    // OrientedCanvas looks for this scaler on its own node and does nothing while there is none,
    // so both belong on root.
    root.AddComponent<engine::ui::CanvasScaler>();
    root.CreateChild("DataUseInGame").AddComponent<content::DataUseInGame>();
    UiFactory::AddImage(UiFactory::Fill(root, "imgBG"), "images/results_bg");
    UiFactory::AddLabel(UiFactory::Child(root, "txtTitle", {1600, 160}, {0, 220}), "ui_duo", "Duo", 110);
    // An empty result means no translation was found to show, so the raw topic is displayed
    // instead.
    const std::string topic = language::LanguageControl::Localise(content::DataUseInGame::currentTopic);
    UiFactory::AddText(UiFactory::Child(root, "txtTopic", {1600, 120}, {0, 60}),
                       topic.empty() ? content::DataUseInGame::currentTopic : topic, 64);
    auto& back = UiFactory::AddButton(UiFactory::Child(root, "btnBack", {560, 150}, {0, -220}), "images/btn_primary",
                                      "ui_back_to_decks", "Back to Decks", 54);
    back.onClick.AddListener([] { engine::Engine::Get().Scenes().LoadScene("HomeScene"); });
    root.AddComponent<PlaceholderScreen>();
}

void PlaceholderScreen::Start() { engine::Screen::SetOrientation(engine::Orientation::LandscapeLeft); }

}  // namespace game::shell
