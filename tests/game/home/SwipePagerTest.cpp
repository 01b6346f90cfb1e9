// The how-to pages: the strip follows the finger, turns on a long enough swipe, stops at the first
// and last page, glides with a smooth step, lights the dot of the page, and starts on page 1 each
// time it is shown.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/widgets/JustButton.h"
#include "game/home/SwipePager.h"
#include "game/language/LocalizedLabel.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

namespace {

using game::home::SwipePager;
using Type = platform::InputEvent::Type;

class SwipePagerTest : public testsupport::GameFixture {
protected:
    /// Starts the engine on a screen of the given size and shows the panel (Start has run).
    void Open(int width = 1080, int height = 1920) {
        testsupport::ResetProcessState();
        renderer.Resize(width, height);
        StartEngine();
        LoadScene("HomeScene", [this](engine::Node& root) {
            root.AddComponent<engine::ui::CanvasScaler>();
            pager = &SwipePager::Build(root);
        });
        panel = pager->GetNode().Parent();
        panel->SetActive(true);
        Frames(1);
        restX = pager->GetNode().WorldPosition().x;
    }
    /// Presses at screen x fromX (mid-height), moves in a few steps to toX, releases there.
    void Swipe(float fromX, float toX, float dy = 0) {
        Press(fromX);
        MoveTo(fromX + (toX - fromX) * 0.5f, dy * 0.5f);
        MoveTo(toX, dy);
        Pointer(Type::PointerUp, {toX, MidY() + dy});
        Frames(1);
    }
    void Press(float x) {
        Pointer(Type::PointerDown, {x, MidY()});
        Frames(1);
    }
    void MoveTo(float x, float dy = 0) {
        Pointer(Type::PointerMove, {x, MidY() + dy});
        Frames(1);
    }
    float MidY() const { return static_cast<float>(renderer.Height()) / 2; }
    float StripX() const { return pager->GetNode().WorldPosition().x; }
    /// "1" for a lit dot, "0" for an unlit one.
    std::string DotPattern() const {
        std::string pattern;
        for (auto* dot : pager->listDot) {
            pattern += dot->sprite == "images/dot_on" ? "1" : dot->sprite == "images/dot_off" ? "0" : "?";
        }
        return pattern;
    }

    SwipePager* pager = nullptr;
    engine::Node* panel = nullptr;
    float restX = 0;
};

TEST_F(SwipePagerTest, BuildsHiddenPanelWithIllustratedPagesDotsAndClose) {
    testsupport::ResetProcessState();
    StartEngine();
    LoadScene("HomeScene", [this](engine::Node& root) {
        root.AddComponent<engine::ui::CanvasScaler>();
        pager = &SwipePager::Build(root);
    });
    engine::Node& howTo = *pager->GetNode().Parent();
    EXPECT_EQ(howTo.Name(), "howToPanel");
    EXPECT_FALSE(howTo.ActiveSelf());
    EXPECT_EQ(pager->GetNode().Name(), "pagerStrip");
    ASSERT_NE(pager->btnCloseHowTo, nullptr);
    EXPECT_EQ(pager->btnCloseHowTo->GetNode().Name(), "btnCloseHowTo");
    EXPECT_EQ(pager->btnCloseHowTo->GetNode().Parent(), &howTo);

    const std::vector<std::pair<std::string, std::string>> pages = {{"images/howto_hold", "ui_howto_forehead"},
                                                                     {"images/howto_tilt_down", "ui_howto_tilt_down"},
                                                                     {"images/howto_tilt_up", "ui_howto_tilt_up"},
                                                                     {"images/howto_duo", "ui_howto_duo"}};
    ASSERT_EQ(pager->totalPages, 4);
    ASSERT_EQ(pager->listDot.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pager->listDot[i]->GetNode().Name(), "listDot_" + std::to_string(i));
        engine::Node* page = pager->GetNode().FindChild("page_" + std::to_string(i));
        ASSERT_NE(page, nullptr);
        std::vector<engine::ui::Image*> images;
        page->GetComponentsInChildren(images);
        bool hasPicture = false;
        for (auto* image : images) hasPicture = hasPicture || image->sprite == pages[i].first;
        EXPECT_TRUE(hasPicture);
        std::vector<game::language::LocalizedLabel*> labels;
        page->GetComponentsInChildren(labels);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->idString, pages[i].second);
    }
}

TEST_F(SwipePagerTest, StripFollowsTheFingerSidewaysOnly) {
    Open();
    const float restY = pager->GetNode().WorldPosition().y;
    Press(800);
    MoveTo(650, 120);
    EXPECT_FLOAT_EQ(StripX(), restX - 150);
    MoveTo(900, -80);  // back past the press point: the strip moves right of its rest
    EXPECT_FLOAT_EQ(StripX(), restX + 100);
    EXPECT_FLOAT_EQ(pager->GetNode().WorldPosition().y, restY);
    Pointer(Type::PointerUp, {900, MidY()});
    Frames(40);
    EXPECT_FLOAT_EQ(StripX(), restX);
}

TEST_F(SwipePagerTest, TurnsOnlyWhenTheSwipeCoversTheThreshold) {
    struct Case {
        float from, to;
        int page;
        float restOffset;
        const char* dots;
    };
    // 20 % of 1080 px is 216 px.
    const Case cases[] = {
        {800, 585, 1, 0, "1000"},      // 215 px: just under, glides back
        {800, 583, 2, -1080, "0100"},  // 217 px: just over, next page
        {800, 500, 2, -1080, "0100"},  // 300 px: the next page, 1080 px to the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        Open();
        Swipe(c.from, c.to, 40);
        EXPECT_EQ(pager->currentPage, c.page);
        EXPECT_EQ(DotPattern(), c.dots);
        EXPECT_FLOAT_EQ(pager->panelLocation.x, restX + c.restOffset);
        Seconds(0.6);
        EXPECT_FLOAT_EQ(StripX(), restX + c.restOffset);
        TearDown();
    }
}

TEST_F(SwipePagerTest, SpringsBackBeyondTheFirstAndLastPage) {
    Open();
    Swipe(200, 900);  // right on page 1
    Seconds(0.6);
    EXPECT_EQ(pager->currentPage, 1);
    EXPECT_FLOAT_EQ(StripX(), restX);

    for (int page = 2; page <= 4; ++page) {
        Swipe(900, 300);
        Seconds(0.6);
        EXPECT_EQ(pager->currentPage, page);
    }
    EXPECT_EQ(DotPattern(), "0001");
    EXPECT_FLOAT_EQ(StripX(), restX - 3 * 1080);

    Swipe(1000, 50);  // left on the last page
    Seconds(0.6);
    EXPECT_EQ(pager->currentPage, 4);
    EXPECT_EQ(DotPattern(), "0001");
    EXPECT_FLOAT_EQ(StripX(), restX - 3 * 1080);

    Swipe(300, 900);  // right again: back one page
    Seconds(0.6);
    EXPECT_EQ(pager->currentPage, 3);
    EXPECT_EQ(DotPattern(), "0010");
    EXPECT_FLOAT_EQ(StripX(), restX - 2 * 1080);
}

TEST_F(SwipePagerTest, GlideTakesEasingSecondsWithASmoothStep) {
    for (float easing : {0.5f, 1.0f}) {
        SCOPED_TRACE(easing);
        Open();
        pager->easing = easing;
        Swipe(800, 500);  // releases 300 px left of rest; the glide's first step runs on release
        const float target = restX - 1080;
        std::vector<float> xs = {restX - 300};
        const int frames = static_cast<int>(std::lround(easing * 60));
        for (int i = 0; i < frames + 2; ++i) {
            xs.push_back(StripX());
            Frames(1);
        }
        // xs[k] is the position after k steps.
        EXPECT_GT(std::fabs(xs[frames - 3] - target), 1.0f) << "arrived early";
        EXPECT_EQ(xs[frames + 1], target);  // exactly there after easing seconds (within a frame)
        for (size_t k = 1; k < xs.size(); ++k) EXPECT_LE(xs[k], xs[k - 1]) << "moved back at step " << k;
        const float first = xs[0] - xs[1];
        const float middle = xs[frames / 2] - xs[frames / 2 + 1];
        const float last = xs[frames - 1] - xs[frames];
        EXPECT_LT(first, middle / 4) << "no slow start";
        EXPECT_LT(last, middle / 4) << "no slow end";
        TearDown();
    }
}

TEST_F(SwipePagerTest, EveryShowingStartsOnThePageOne) {
    Open();
    Swipe(900, 300);
    Seconds(0.6);
    Swipe(900, 300);
    Frames(5);  // hidden while still gliding: the glide must not go on
    ASSERT_EQ(pager->currentPage, 3);
    panel->SetActive(false);
    Frames(2);

    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        panel->SetActive(true);
        Frames(1);
        EXPECT_EQ(pager->GetNode().LocalPosition().x, 0.0f);
        EXPECT_EQ(pager->GetNode().LocalPosition().y, 0.0f);
        Seconds(0.6);
        EXPECT_FLOAT_EQ(StripX(), restX);
        EXPECT_EQ(pager->currentPage, 1);
        EXPECT_EQ(DotPattern(), "1000");
        // The next swipe turns from page 1 to page 2.
        Swipe(900, 300);
        Seconds(0.6);
        EXPECT_EQ(pager->currentPage, 2);
        EXPECT_FLOAT_EQ(StripX(), restX - 1080);
        panel->SetActive(false);
        Frames(1);
    }
}

TEST_F(SwipePagerTest, ThresholdAndPageStepFollowTheScreenWidth) {
    Open(540, 960);  // half the reference width: the root is scaled by 0.5
    Swipe(400, 300);  // 100 px of 540: 18.5 %
    Seconds(0.6);
    EXPECT_EQ(pager->currentPage, 1);
    Swipe(400, 280);  // 120 px: 22 %
    Seconds(0.6);
    EXPECT_EQ(pager->currentPage, 2);
    EXPECT_FLOAT_EQ(StripX(), restX - 540);
    // The second page now fills the screen exactly.
    const platform::RectF page = pager->GetNode().FindChild("page_1")->WorldRect();
    EXPECT_NEAR(page.x, 0.0f, 0.01f);
    EXPECT_NEAR(page.w, 540.0f, 0.01f);
}

}  // namespace
