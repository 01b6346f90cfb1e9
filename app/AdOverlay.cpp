/*
 * Mirrors the state of the simulated ad networks in a tree of nodes. Build makes the tree, stores
 * plain pointers to its parts in the AdOverlay component and gives the tree to the scene manager.
 * Awake then connects the two buttons, and Update asks the networks again each time it runs.
 * Presses only call a network; the nodes change when a later Update reads the new state.
 */
#include "AdOverlay.h"

#include <algorithm>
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

// Leaves the banner hidden and without a size: PlaceBanner sets its size, its edge and its
// visibility once a network reports a state for it.
engine::Node& BuildBanner(engine::Node& parent, const char* name, const char* caption, uint32_t rgb) {
    engine::Node& banner = parent.CreateChild(name);
    banner.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    banner.SetPivot({0.5f, 0.0f});
    auto& image = banner.AddComponent<engine::ui::Image>();  // takes the presses inside the banner
    image.color = platform::Color::Rgb(rgb);
    image.cornerRadius = 6;
    engine::Node& label = banner.CreateChild("txtBanner");
    label.Stretch();
    auto& text = label.AddComponent<engine::ui::Text>();
    text.text = caption;
    text.fontSize = 34;
    text.bold = true;
    text.color = platform::Color::White();
    banner.SetActive(false);
    return banner;
}

/// Makes node a rounded button with a one-character label on its own child node.
engine::ui::Button& MakeLabelButton(engine::Node& node, platform::Color color, float cornerRadius,
                                    const char* labelName, const char* label, float fontSize) {
    auto& image = node.AddComponent<engine::ui::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    auto& button = node.AddComponent<engine::ui::Button>();
    // The button keeps the address of the image added before it, so a node must not move its
    // components when another one is added.
    button.targetGraphic = &image;
    engine::Node& caption = node.CreateChild(labelName);
    caption.Stretch();
    auto& text = caption.AddComponent<engine::ui::Text>();
    text.text = label;
    text.fontSize = fontSize;
    text.bold = true;
    text.color = platform::Color::White();
    return button;
}

}  // namespace

// A format without a case of its own, the banner formats included, comes out as "Interstitial", so
// a new full-screen format needs its own case here.
const char* AdOverlay::FormatName(platform::AdFormat format) {
    switch (format) {
        case platform::AdFormat::Rewarded: return "Rewarded";
        case platform::AdFormat::AppOpen: return "App open";
        default: return "Interstitial";
    }
}

void AdOverlay::Build(engine::SceneManager& scenes, std::vector<platform::sim::SimulatedAdService*> networks) {
    auto root = engine::Node::Create("AdOverlay");
    root->sortingOrder = OVERLAY_SORTING_ORDER;
    root->AddComponent<engine::ui::CanvasScaler>().matchWidthOrHeight = 0.5f;

    engine::Node& banner = BuildBanner(*root, "bannerAd", "Ad (simulated banner)", 0x3B4A6B);
    engine::Node& collapsible = BuildBanner(*root, "collapsibleBannerAd", "Ad (simulated collapsible banner)", 0x2F6B5A);
    engine::Node& collapse = collapsible.CreateChild("btnCollapseBanner");
    // The anchor is the banner's top right corner and the pivot the button's own bottom right
    // corner, so the button stands on the banner's top edge, 12 units in from the right.
    collapse.SetAnchors({1, 1}, {1, 1});
    collapse.SetPivot({1, 0});
    collapse.SetSize({96, 56});
    collapse.SetAnchoredPosition({-12, 0});
    auto& collapseButton = MakeLabelButton(collapse, platform::Color::Rgb(0x1E2A3A), 10, "txtCollapse", "v", 40);

    engine::Node& panel = root->CreateChild("panel");
    panel.Stretch();
    auto& backdrop = panel.AddComponent<engine::ui::Image>();
    backdrop.color = platform::Color::Rgb(0x101828, 0.96f);  // swallows every press behind the ad

    engine::Node& label = panel.CreateChild("txtAd");
    label.SetSize({960, 300});
    auto& text = label.AddComponent<engine::ui::Text>();
    text.fontSize = 48;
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
    // The radius of 66 is half of the 132 side, which rounds the square into a circle.
    auto& button = MakeLabelButton(close, platform::Color::Rgb(0xFFFFFF, 0.18f), 66, "txtClose", "X", 56);

    // Awake dereferences both buttons, so it must not run until the assignments below are done.
    // The network pointers are borrowed, and their owner must keep them alive for as long as the
    // overlay can update.
    auto& overlay = root->AddComponent<AdOverlay>();
    overlay.networks = std::move(networks);
    overlay.panel = &panel;
    overlay.txtAd = &text;
    overlay.txtCountdown = &countdownText;
    overlay.btnCloseAd = &button;
    overlay.bannerAd = &banner;
    overlay.collapsibleBannerAd = &collapsible;
    overlay.btnCollapseBanner = &collapseButton;
    panel.SetActive(false);
    scenes.AddKeptRoot(std::move(root));
}

void AdOverlay::Awake() {
    btnCloseAd->onClick.AddListener([this] {
        // The network is looked up at the moment of the press. With two ads up, one press closes
        // only the one on top.
        if (auto* network = Showing()) network->CloseCurrent();
    });
    btnCollapseBanner->onClick.AddListener([this] {
        // The button does not know whose banner it belongs to, so each network is asked to
        // collapse its own.
        for (auto* network : networks) {
            if (network) network->CollapseBanner();
        }
    });
}

// Picks the network whose current ad has the highest order, or null when none is showing. With
// orders 4 and 7 the second wins; on a tie the network earlier in the list stays. CurrentShowing
// is read only after IsShowing has said yes.
platform::sim::SimulatedAdService* AdOverlay::Showing() const {
    platform::sim::SimulatedAdService* top = nullptr;
    for (auto* network : networks) {
        if (network && network->IsShowing() && (!top || network->CurrentShowing().order > top->CurrentShowing().order)) {
            top = network;
        }
    }
    return top;
}

// A null state means no network shows this banner: it is hidden and its old size and place are
// left alone.
void AdOverlay::PlaceBanner(engine::Node& banner, const platform::sim::SimulatedAdService::BannerState* state) {
    if (banner.ActiveSelf() != (state != nullptr)) banner.SetActive(state != nullptr);
    if (!state) return;
    // Sized as on a phone: 320 x 50 dp against the short side of the screen.
    const engine::Node& root = GetNode();
    const platform::Vec2 size = root.Size();
    // On a root of 1080 x 1920, dp is 1080 / 411, about 2.63, so the banner is about 841 wide and
    // 131 high, or 526 high when expanded.
    const float dp = std::min(size.x, size.y) / PHONE_SHORT_SIDE_DP;
    const float height = (state->expanded ? EXPANDED_HEIGHT_DP : BANNER_HEIGHT_DP) * dp;
    banner.SetSize({BANNER_WIDTH_DP * dp, height});
    const bool top = state->position == platform::AdPosition::TopCenter;
    banner.SetAnchors({0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f});
    // Pivot and anchor lie on the same screen edge, so offset zero sets the banner flush with it
    // and a taller banner grows inward.
    banner.SetPivot({0.5f, top ? 1.0f : 0.0f});
    banner.SetAnchoredPosition({0, 0});
    // This text must match the name Build gives the node, or the collapse button stops following
    // the expanded state.
    if (banner.Name() == "collapsibleBannerAd") {
        engine::Node& collapse = btnCollapseBanner->GetNode();
        if (collapse.ActiveSelf() != state->expanded) collapse.SetActive(state->expanded);
    }
}

void AdOverlay::Update() {
    const platform::sim::SimulatedAdService::BannerState* standard = nullptr;
    const platform::sim::SimulatedAdService::BannerState* collapsible = nullptr;
    std::vector<platform::sim::SimulatedAdService::BannerState> states;
    for (auto* network : networks) {
        if (!network) continue;
        for (const auto& state : network->VisibleBanners()) states.push_back(state);
    }
    // The pointers are taken only after the last push_back, because a growing vector moves its
    // elements. For each format the first banner in network order wins.
    for (const auto& state : states) {
        if (state.format == platform::AdFormat::Banner && !standard) standard = &state;
        if (state.format == platform::AdFormat::CollapsibleBanner && !collapsible) collapsible = &state;
    }
    PlaceBanner(*bannerAd, standard);
    PlaceBanner(*collapsibleBannerAd, collapsible);

    const auto* network = Showing();
    if (panel->ActiveSelf() != (network != nullptr)) panel->SetActive(network != nullptr);
    if (!network) return;
    const auto& showing = network->CurrentShowing();
    txtAd->text = std::string(FormatName(showing.format)) + " / " + network->NetworkName() + " / " +
                  (showing.placement.empty() ? showing.unit : showing.placement);
    // Rounds up, so 0.8 s left reads "1 s" and zero appears only when the time is over. An overrun
    // of 1.5 s gives -1, which is shown as 0.
    const int left = static_cast<int>(std::ceil(showing.durationSeconds - showing.elapsedSeconds));
    txtCountdown->text = "(simulated) " + std::to_string(left < 0 ? 0 : left) + " s";
}

}  // namespace app
