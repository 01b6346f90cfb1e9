#pragma once
// The how-to pages: a strip of pages, one screen wide each, that follows the finger sideways, turns
// the page on release when the swipe was long enough, and glides to its resting place.
//
// The component sits on the strip ("pagerStrip", stretched over "howToPanel"). Page i lies at the
// strip's local x = i screen widths. All distances (the drag, the threshold, the page step) are in
// world pixels: the home root's CanvasScaler makes it exactly engine::Screen::Width() pixels wide,
// which is the width used throughout.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/PointerEvents.h"

namespace engine::ui {
class Image;
}

namespace game::widgets {
class JustButton;
}

namespace game::home {


class SwipePager : public engine::Component, public engine::IDragHandler {
public:
    static constexpr float DEFAULT_PERCENT_THRESHOLD = 0.2f;
    static constexpr float DEFAULT_EASING_SECONDS = 0.5f;

    /// Builds the hidden panel "howToPanel" under parent (backdrop, title, the strip with four
    /// illustrated pages, hint, dots, close button) and returns the pager on its strip.
    static SwipePager& Build(engine::Node& parent);

    /// World position (pixels) at which the strip rests for the current page. The engine is 2-D, so
    /// the third coordinate of a position has no counterpart.
    platform::Vec2 panelLocation{0, 0};
    /// Share of the screen width a swipe must cover to turn the page.
    float percentThreshold = DEFAULT_PERCENT_THRESHOLD;
    /// Seconds of the glide to the resting place.
    float easing = DEFAULT_EASING_SECONDS;
    int totalPages = 1;
    /// Page shown, from 1.
    int currentPage = 1;
    /// One dot per page, in page order.
    std::vector<engine::ui::Image*> listDot;
    std::string spSelected;
    std::string spUnselected;
    /// Close button of the panel; the home controller wires it to CloseHowTo.
    widgets::JustButton* btnCloseHowTo = nullptr;

    /// Lights the dot of currentPage and dims the others.
    void UpdateDot();
    /// Glides the strip's world position from start to end over seconds with a smooth step.
    engine::Routine SmoothMove(platform::Vec2 start, platform::Vec2 end, float seconds);

    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    static float ScreenWidthPx();
    bool started_ = false;
};

}  // namespace game::home
