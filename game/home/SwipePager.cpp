/*
 * Builds the how-to panel and turns its pages. Build lays the pages side by side on the strip and
 * puts title, hint, dots and close button on the panel, so these stay still while the strip moves.
 * OnDrag shifts the strip from its resting place panelLocation; OnEndDrag decides whether
 * currentPage changes, and on a long enough swipe updates the dots and the resting place, with
 * SmoothMove doing the glide. currentPage, panelLocation and the dots have to stay in step, or the
 * next drag starts from the wrong place.
 */
#include "SwipePager.h"

#include <algorithm>
#include <cmath>

#include "game/widgets/JustButton.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "game/language/LocalizedLabel.h"
#include "game/widgets/UiFactory.h"

namespace game::home {

using widgets::UiFactory;
namespace palette = widgets::palette;

namespace {

// One page's picture and its caption, given as a label key with English text. The order in PAGES
// sets a page's place on the strip and its step number.
struct PageContent {
    const char* picture;
    const char* key;
    const char* english;
};

constexpr PageContent PAGES[] = {
    {"images/howto_hold", "ui_howto_forehead", "Hold the phone to your forehead with the screen facing your friends."},
    {"images/howto_tilt_down", "ui_howto_tilt_down",
     "Your friends describe or act out the word. Tilt the phone down when you guess it."},
    {"images/howto_tilt_up", "ui_howto_tilt_up", "Tilt the phone up to pass and get a new word."},
    {"images/howto_duo", "ui_howto_duo", "Duo mode: two players race to match the hint to the right word."},
};
// Taken from the table, so a new entry also gains a page and a dot and raises totalPages.
constexpr int PAGE_COUNT = static_cast<int>(sizeof PAGES / sizeof PAGES[0]);

constexpr float DOT_SIZE = 36.0f;
constexpr float DOT_SPACING = 64.0f;

/// Page i covers the strip's rectangle moved right by i strip widths (the strip is one screen wide).
void BuildPage(engine::Node& strip, int index, const PageContent& content) {
    engine::Node& page = strip.CreateChild("page_" + std::to_string(index));
    page.SetAnchors({static_cast<float>(index), 0}, {static_cast<float>(index + 1), 1});
    page.SetSizeDelta({0, 0});
    // Invisible, but it takes the press so that a drag anywhere on the page reaches the strip.
    UiFactory::AddImage(page, "", palette::WHITE, 0.0f);

    engine::Node& card = UiFactory::Child(page, "imgCard", {900, 1220}, {0, 30});
    UiFactory::AddImage(card, "", palette::WHITE).cornerRadius = 60;
    // The picture sits on a tinted plate, so the card still reads as a picture frame without it.
    engine::Node& plate = UiFactory::Child(card, "imgPlate", {800, 800}, {0, 160});
    UiFactory::AddImage(plate, "", palette::PURPLE, 0.12f).cornerRadius = 48;
    auto& picture = UiFactory::AddImage(UiFactory::Fill(plate, "imgPicture", 20), content.picture);
    picture.preserveAspect = true;
    picture.raycastTarget = false;

    engine::Node& number = UiFactory::Child(card, "txtStep", {120, 120}, {-340, 500});
    UiFactory::AddImage(number, "", palette::MAGENTA).cornerRadius = 60;
    UiFactory::AddText(UiFactory::Fill(number, "txtNumber"), std::to_string(index + 1), 64, palette::WHITE, true);

    engine::Node& caption = UiFactory::Child(card, "txtCaption", {800, 320}, {0, -420});
    UiFactory::AddLabel(caption, content.key, content.english, 52, palette::DEEP_PURPLE);
}

}  // namespace

SwipePager& SwipePager::Build(engine::Node& parent) {
    engine::Node& panel = UiFactory::Fill(parent, "howToPanel");
    // Covers the home screen and swallows the taps that miss the pages.
    UiFactory::AddImage(panel, "", palette::DEEP_PURPLE, 0.92f);

    engine::Node& strip = UiFactory::Fill(panel, "pagerStrip");
    auto& pager = strip.AddComponent<SwipePager>();
    for (int i = 0; i < PAGE_COUNT; ++i) BuildPage(strip, i, PAGES[i]);
    pager.totalPages = PAGE_COUNT;

    engine::Node& title = UiFactory::Child(panel, "txtTitle", {700, 130});
    title.SetAnchors({0.5f, 1}, {0.5f, 1});
    title.SetAnchoredPosition({0, -180});
    UiFactory::AddLabel(title, "ui_how_to_play", "How to Play", 76, palette::WHITE);

    engine::Node& hint = UiFactory::Child(panel, "txtHint", {900, 80});
    hint.SetAnchors({0.5f, 0}, {0.5f, 0});
    hint.SetAnchoredPosition({0, 250});
    UiFactory::AddLabel(hint, "ui_swipe_more", "Swipe to see more", 44, palette::WHITE, false);

    engine::Node& dots = UiFactory::Child(panel, "dotsRow", {DOT_SPACING * PAGE_COUNT, DOT_SIZE});
    dots.SetAnchors({0.5f, 0}, {0.5f, 0});
    dots.SetAnchoredPosition({0, 150});
    pager.spSelected = "images/dot_on";
    pager.spUnselected = "images/dot_off";
    // Centres the row: with four dots 64 apart the first sits at -96 and the rest at -32, 32 and
    // 96.
    const float firstX = -DOT_SPACING * (PAGE_COUNT - 1) / 2.0f;
    for (int i = 0; i < PAGE_COUNT; ++i) {
        engine::Node& dot = UiFactory::Child(dots, "listDot_" + std::to_string(i), {DOT_SIZE, DOT_SIZE},
                                             {firstX + DOT_SPACING * static_cast<float>(i), 0});
        auto& image = UiFactory::AddImage(dot, i == 0 ? pager.spSelected : pager.spUnselected);
        image.raycastTarget = false;
        pager.listDot.push_back(&image);
    }

    engine::Node& close = UiFactory::Child(panel, "btnCloseHowTo", {140, 140});
    close.SetAnchors({1, 1}, {1, 1});
    close.SetAnchoredPosition({-110, -180});
    pager.btnCloseHowTo = &UiFactory::AddIconButton(close, "images/icon_close", 68, "imgIcon");

    panel.SetActive(false);
    return pager;
}

float SwipePager::ScreenWidthPx() { return static_cast<float>(engine::Screen::Width()); }

void SwipePager::OnEnable() {
    // Every showing starts on the first page. Resetting the page, the dots and the resting place
    // with it keeps them in step with what is shown (the first drag would jump otherwise).
    GetNode().SetLocalPosition({0, 0});
    currentPage = 1;
    UpdateDot();
    // Read after the strip is back at its origin. Until Start has run, started_ is false and Start
    // takes the position instead.
    if (started_) panelLocation = GetNode().WorldPosition();
}

void SwipePager::Start() {
    started_ = true;
    panelLocation = GetNode().WorldPosition();
}

void SwipePager::OnDrag(const engine::PointerEventData& data) {
    // Positive when the finger has moved left: a press at 800 dragged to 500 gives 300 and puts
    // the strip 300 pixels left of its rest. Measured from the press each time, so nothing
    // accumulates between events.
    const float dragX = data.pressPosition.x - data.position.x;
    GetNode().SetWorldPosition({panelLocation.x - dragX, panelLocation.y});
}

void SwipePager::OnEndDrag(const engine::PointerEventData& data) {
    const float width = ScreenWidthPx();
    if (width <= 0) return;
    const float percentage = (data.pressPosition.x - data.position.x) / width;
    const platform::Vec2 from = GetNode().WorldPosition();
    // With the default 0.2 and a screen 1080 wide, a swipe of 200 pixels is about 0.19 and glides
    // back, while 270 is 0.25 and can turn the page.
    if (std::fabs(percentage) < percentThreshold) {
        StartRoutine(SmoothMove(from, panelLocation, easing));
        return;
    }
    // Stays the old rest when the swipe points past the first or last page, so the strip then
    // glides back. One swipe moves one page at most, however long it is.
    platform::Vec2 newLocation = panelLocation;
    if (percentage > 0 && currentPage < totalPages) {
        ++currentPage;
        newLocation.x -= width;
    } else if (percentage < 0 && currentPage > 1) {
        --currentPage;
        newLocation.x += width;
    }
    UpdateDot();
    StartRoutine(SmoothMove(from, newLocation, easing));
    // Set at once, not when the glide ends, so that the next drag is measured from the new page's
    // rest.
    panelLocation = newLocation;
}

void SwipePager::UpdateDot() {
    for (size_t i = 0; i < listDot.size(); ++i) {
        if (listDot[i]) listDot[i]->SetSprite(currentPage == static_cast<int>(i) + 1 ? spSelected : spUnselected);
    }
}

// start and end are taken by value because the routine goes on after the call that made it has
// returned, when references to the caller's locals would dangle.
engine::Routine SwipePager::SmoothMove(platform::Vec2 start, platform::Vec2 end, float seconds) {
    float t = 0.0f;
    while (t <= 1.0f) {
        // A duration of zero or less jumps past 1, so the first step already lands on end and the
        // loop stops.
        t = seconds > 0 ? t + engine::Time::DeltaTime() / seconds : 2.0f;
        const float c = std::clamp(t, 0.0f, 1.0f);
        // Eases in and out: c = 0.25 gives about 0.16, c = 0.5 gives 0.5 and c = 0.75 about 0.84.
        const float s = 3.0f * c * c - 2.0f * c * c * c;
        // At c = 1 the sum start + (end - start) may miss end by a rounding step; place it exactly.
        GetNode().SetWorldPosition(c >= 1.0f ? end : start + (end - start) * s);
        co_await engine::NextFrame{};
    }
}

}  // namespace game::home
