#include "AdOverlay.h"

#include <cmath>

#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {
namespace {
/// Above every scene and every popup of the game.
constexpr int OVERLAY_SORTING_ORDER = 1000;
}  // namespace

void AdOverlay::Build(engine::SceneManager& scenes, std::vector<platform::sim::SimulatedAdService*> networks) {
    auto root = engine::Node::Create("AdOverlay");
    root->sortingOrder = OVERLAY_SORTING_ORDER;
    root->AddComponent<engine::ui::CanvasScaler>().matchWidthOrHeight = 0.5f;

    engine::Node& panel = root->CreateChild("panel");
    panel.Stretch();
    auto& backdrop = panel.AddComponent<engine::ui::Image>();
    backdrop.color = platform::Color::Rgb(0x101828, 0.96f);  // swallows every press behind the ad

    engine::Node& label = panel.CreateChild("txtAd");
    label.SetSize({900, 300});
    auto& text = label.AddComponent<engine::ui::Text>();
    text.fontSize = 56;
    text.bold = true;
    text.color = platform::Color::White();

    engine::Node& countdown = panel.CreateChild("txtCountdown");
    countdown.SetSize({900, 120});
    countdown.SetAnchoredPosition({0, -220});
    auto& countdownText = countdown.AddComponent<engine::ui::Text>();
    countdownText.fontSize = 40;
    countdownText.color = platform::Color::Rgb(0xB8C4D9);

    engine::Node& close = panel.CreateChild("btnCloseAd");
    close.SetAnchors({1, 1}, {1, 1});
    close.SetSize({132, 132});
    close.SetAnchoredPosition({-96, -96});
    auto& closeImage = close.AddComponent<engine::ui::Image>();
    closeImage.color = platform::Color::Rgb(0xFFFFFF, 0.18f);
    closeImage.cornerRadius = 66;
    auto& button = close.AddComponent<engine::ui::Button>();
    button.targetGraphic = &closeImage;
    engine::Node& cross = close.CreateChild("txtClose");
    cross.Stretch();
    auto& crossText = cross.AddComponent<engine::ui::Text>();
    crossText.text = "X";
    crossText.fontSize = 56;
    crossText.bold = true;

    auto& overlay = root->AddComponent<AdOverlay>();
    overlay.networks = std::move(networks);
    overlay.panel = &panel;
    overlay.txtAd = &text;
    overlay.txtCountdown = &countdownText;
    overlay.btnCloseAd = &button;
    panel.SetActive(false);
    scenes.AddKeptRoot(std::move(root));
}

void AdOverlay::Awake() {
    btnCloseAd->onClick.AddListener([this] {
        if (auto* network = Showing()) network->CloseCurrent();
    });
}

platform::sim::SimulatedAdService* AdOverlay::Showing() const {
    for (auto* network : networks) {
        if (network && network->IsShowing()) return network;
    }
    return nullptr;
}

void AdOverlay::Update() {
    const auto* network = Showing();
    if (panel->ActiveSelf() != (network != nullptr)) panel->SetActive(network != nullptr);
    if (!network) return;
    const auto& showing = network->CurrentShowing();
    const char* kind = showing.format == platform::AdFormat::Rewarded ? "Rewarded video"
                       : showing.format == platform::AdFormat::AppOpen ? "App-open ad"
                                                                        : "Advertisement";
    txtAd->text = std::string(kind) + "\n" + showing.placement;
    const int left = static_cast<int>(std::ceil(showing.durationSeconds - showing.elapsedSeconds));
    txtCountdown->text = "(simulated) " + std::to_string(left < 0 ? 0 : left) + " s";
}

}  // namespace app
