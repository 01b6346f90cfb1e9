#pragma once
// The offline notice: a card over the home screen that says the internet cannot be reached, with
// "Try Again" (runs the network test again; the notice stays until a test succeeds) and "Play
// Offline" (the decks need no internet: hides the notice for the rest of the launch).

#include "engine/Instance.h"

namespace engine::ui {
class Text;
}
namespace game::widgets {
class JustButton;
}

namespace game::home {

class SystemPanel : public engine::Instance<SystemPanel, engine::InstanceRule::NewestReplaces> {
public:
    static constexpr float LEG_SECONDS = 0.25f;
    /// A retry that fails again nudges the card this far and back.
    static constexpr float RETRY_PULSE_SCALE = 1.1f;

    /// The player chose to play offline: the notice is not shown again in this launch.
    static inline bool playingOffline = false;

    /// Builds "SystemPanel" with its hidden notice "networkPopup" under parent (last, so on top).
    static SystemPanel& Build(engine::Node& parent);

    engine::Node* networkPopup = nullptr;
    widgets::JustButton* btnCloseNetwork = nullptr;
    widgets::JustButton* btnPlayOffline = nullptr;
    /// The notice's card, the part that grows and shrinks.
    engine::Node* nCenter = nullptr;
    /// "Checking connection…", drawn while a test waits. Its node stays active so that the label
    /// holds its localised text before it is first drawn.
    engine::ui::Text* txtChecking = nullptr;

    /// btnCloseNetwork: runs the network test again.
    void CloseNetwork();
    /// btnPlayOffline: stops a waiting test and hides the notice for the rest of the launch.
    void PlayOffline();
    /// Shows or hides the notice; showing it also raises the translate event.
    void ShowNoNetwork(bool show);
    /// The notice is up (and not on its way out).
    bool IsShown() const;

protected:
    void Awake() override;
    void Update() override;

private:
    bool closing_ = false;
};

}  // namespace game::home
