#pragma once
// The rating prompt of the home scene: a row of stars, Submit (the store's in-app review, or the
// app's store page when the review fails) and Later.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace platform {
class IReview;
}
namespace game::widgets {
class JustButton;
}

namespace game::shell {

class RatePopup : public engine::Component {
public:
    static constexpr int STAR_COUNT = 5;
    static constexpr float GROW_SCALE = 1.1f;
    static constexpr float LEG_SECONDS = 0.25f;
    /// Store address of an app; the package identifier follows it.
    static constexpr const char* STORE_URL_PREFIX = "market://details?id=";

    /// Builds the hidden popup "ratePopup" (backdrop, card, stars, Submit, Later) under parent.
    static RatePopup& Build(engine::Node& parent);

    widgets::JustButton* btnSubmit = nullptr;
    widgets::JustButton* btnLater = nullptr;
    /// The star buttons, from the first star.
    std::vector<widgets::JustButton*> listButtonStar;
    std::string spStarOn;
    std::string spStarOff;
    /// Root of the card, the part that grows and shrinks.
    engine::Node* centerPopup = nullptr;
    /// The in-app review has been started by this popup (at most once in its life).
    bool isShowRate = false;
    /// Index of the last star tapped.
    int currentStar = 0;
    /// The store's review service, taken when the review starts. Not owned.
    platform::IReview* _reviewManager = nullptr;

    /// Called after the popup was made visible: resets the stars, stamps rateTime, grows the card.
    void Show();
    /// Lights stars 0..index and dims the rest.
    void SelectStar(int index);
    void SubmitRate();
    /// Shrinks the card, then hides the popup.
    void Later();
    /// A delayed entrance of the Later button (grows it from zero).
    void ShowLater();
    /// Starts the in-app review unless this popup already did.
    void ShowRateGoogle();
    /// Opens the app's page in the store.
    static void StoreRate();

    /// The local date and time as stored in GameData.rateTime ("2026-01-31 18:05:09").
    static std::string FormatDateTime(int year, int month, int day, int hour, int minute, int second);

protected:
    void Awake() override;

private:
    /// Asks the review service for the review flow. Its answer is handled in a callback rather than
    /// in a routine of this component: the popup hides 0.25 s after Submit, which would stop such a
    /// routine long before a store answers.
    void ShowRateNative();
};

}  // namespace game::shell
