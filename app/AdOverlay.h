#pragma once
// Draws the simulated ad networks' full-screen ads over everything, with a close button
// (btnCloseAd) that ends the ad at once. A real SDK draws its own ads and needs none of this.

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
    /// Adds the overlay as a kept root drawn above every scene.
    static void Build(engine::SceneManager& scenes, std::vector<platform::sim::SimulatedAdService*> networks);

    std::vector<platform::sim::SimulatedAdService*> networks;
    engine::Node* panel = nullptr;
    engine::ui::Text* txtAd = nullptr;
    engine::ui::Text* txtCountdown = nullptr;
    engine::ui::Button* btnCloseAd = nullptr;

protected:
    void Awake() override;
    void Update() override;

private:
    platform::sim::SimulatedAdService* Showing() const;
};

}  // namespace app
