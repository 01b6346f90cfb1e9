#pragma once
// The advertising consent popup, shown by the ad start-up once, on the first start. Either answer
// is stored, hides the popup and starts the ads.

#include <cstdint>

#include "engine/Component.h"

namespace engine::ui {
class Button;
}

namespace game::widgets {
class TextLinkHandler;
}

namespace game::ads {

class PopupGDPR : public engine::Component {
public:
    /// Settings key of the player's answer: 1 agreed, 2 declined. Nothing reads it back.
    static constexpr const char* CONSENT_KEY = "ads_consent";
    static constexpr int32_t AGREED = 1;
    static constexpr int32_t DECLINED = 2;
    static constexpr float GROW_SECONDS = 0.25f;

    /// Builds the hidden popup "popupGDPR" (backdrop, card, text with a privacy link, Accept,
    /// Decline) under parent.
    static PopupGDPR& Build(engine::Node& parent);

    engine::ui::Button* btnAgree = nullptr;
    engine::ui::Button* btnNoAgree = nullptr;
    /// Root of the card, grown when shown.
    engine::Node* nCenter = nullptr;
    /// The "Privacy Policy" line under the text; a tap on it opens the privacy page.
    widgets::TextLinkHandler* txtPolicy = nullptr;

    /// Wires the two buttons to their answers (again calls replace the earlier wiring).
    void SetUp();
    void OnClickAgree();
    void OnClikNoAgree();

protected:
    void OnEnable() override;

private:
    void Answer(int32_t value);

    uint64_t agreeListener_ = 0;
    uint64_t noAgreeListener_ = 0;
};

}  // namespace game::ads
