#pragma once
// Draws what the simulated ad networks put on screen, above every scene: the full-screen ad
// ("panel" with txtAd naming the format, the network and the placement, and btnCloseAd, which ends
// the ad at once) and the banners where they sit ("bannerAd", the mediation service's standard
// banner, and "collapsibleBannerAd", the second network's, which opens expanded with
// btnCollapseBanner). Each node is visible exactly while its network shows it, and a banner takes
// presses only inside its own rectangle. A real SDK draws its own ads and needs none of this.

#include <vector>

#include "engine/Component.h"
#include "platform/sim/SimulatedAdService.h"

namespace engine {
class SceneManager;
namespace ui {
class Text;
class Button;
}  // namespace ui
}  // namespace engine

namespace app {

class AdOverlay : public engine::Component {
public:
    /// A banner's size on a phone, in density-independent pixels, against the short side of a
    /// typical phone screen.
    static constexpr float BANNER_WIDTH_DP = 320.0f;
    static constexpr float BANNER_HEIGHT_DP = 50.0f;
    static constexpr float EXPANDED_HEIGHT_DP = 200.0f;
    static constexpr float PHONE_SHORT_SIDE_DP = 411.0f;

    /// Adds the overlay as a kept root drawn above every scene.
    static void Build(engine::SceneManager& scenes, std::vector<platform::sim::SimulatedAdService*> networks);

    std::vector<platform::sim::SimulatedAdService*> networks;
    engine::Node* panel = nullptr;
    engine::ui::Text* txtAd = nullptr;
    engine::ui::Text* txtCountdown = nullptr;
    engine::ui::Button* btnCloseAd = nullptr;
    engine::Node* bannerAd = nullptr;
    engine::Node* collapsibleBannerAd = nullptr;
    engine::ui::Button* btnCollapseBanner = nullptr;

    /// "Interstitial", "Rewarded" or "App open".
    static const char* FormatName(platform::AdFormat format);

protected:
    void Awake() override;
    void Update() override;

private:
    platform::sim::SimulatedAdService* Showing() const;
    void PlaceBanner(engine::Node& banner, const platform::sim::SimulatedAdService::BannerState* state);
};

}  // namespace app
