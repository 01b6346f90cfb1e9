// The scroll view: drags move the content within its bounds, with inertia on real time.

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Time.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace {

using namespace uitest;
using engine::ui::ScrollRect;

class ScrollView : public UiFixture {
protected:
    /// A 400 x 600 viewport with content contentHeight tall, anchored at its top; a button near
    /// the content's top.
    void Build(float contentHeight, bool inertia = false) {
        LoadScene("s", [this, contentHeight, inertia](Node& root) {
            Node& view = Place(root.CreateChild("listCard"), 100, 600, 400, 600);
            view.AddComponent<engine::ui::Image>();
            view.AddComponent<engine::ui::RectMask>();
            scroll = &view.AddComponent<ScrollRect>();
            scroll->inertia = inertia;
            Node& content = view.CreateChild("Content");
            content.SetAnchors({0, 1}, {1, 1});
            content.SetPivot({0.5f, 1});
            content.SetSizeDelta({0, contentHeight});
            scroll->content = &content;
            AddButton(content, "listCard_0", {0, contentHeight - 200, 400, 200}, &clicks);
        });
    }
    float ContentY() const { return scroll->content->AnchoredPosition().y; }
    /// Screen position in the middle of the viewport.
    Vec2 Middle() const { return ScreenCenter(scroll->GetNode()); }

    ScrollRect* scroll = nullptr;
    int clicks = 0;
};

TEST_F(ScrollView, DragsMoveTheContentButNotPastItsEnds) {
    // Content 1500 tall in a 600 tall viewport: it can move up by 900 at most.
    struct Case {
        const char* name;
        std::vector<float> upwardDragsPx;
        float expectedY;
    };
    const Case cases[] = {
        {"one drag", {300}, 300},
        {"back again", {300, -100}, 200},
        {"past the bottom end", {500, 700}, 900},
        {"past the top end", {-250}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(1500);
        for (float dy : c.upwardDragsPx) Drag(Middle(), {0, -dy});
        EXPECT_FLOAT_EQ(ContentY(), c.expectedY);
        EXPECT_FLOAT_EQ(scroll->content->AnchoredPosition().x, 0);  // horizontal is off
    }
}

TEST_F(ScrollView, ADragStartingOnAButtonScrollsAndDoesNotClickIt) {
    Build(1500);
    Node& button = *scroll->content->FindChild("listCard_0");
    Drag(ScreenCenter(button), {0, -120});
    EXPECT_FLOAT_EQ(ContentY(), 120);
    EXPECT_EQ(clicks, 0);
    const RectF r = button.ScreenRect();
    TapAt({r.x + r.w / 2, r.y + r.h - 20});  // its lower part, still inside the viewport
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollView, ContentSmallerThanTheViewportStaysAtItsStart) {
    Build(400);
    Drag(Middle(), {0, -200});
    EXPECT_FLOAT_EQ(ContentY(), 0);
    scroll->content->SetAnchoredPosition({0, -150});  // moved from outside: put back by the layout pass
    Frames(1);
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_EQ(scroll->NormalizedPosition().y, 1.0f);
}

TEST_F(ScrollView, NormalizedPositionRunsFromTopOneToBottomZero) {
    Build(1500);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(ContentY(), 900);
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(ContentY(), 450);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.5f);
}

TEST_F(ScrollView, AFlickCoastsOnRealTimeAndComesToRestInBounds) {
    Build(6000, /*inertia=*/true);
    engine::Time::SetTimeScale(0.0f);  // a paused game still scrolls
    Drag(Middle(), {0, -300}, /*steps=*/3);
    const float released = ContentY();
    ASSERT_GT(scroll->Velocity().y, 0.0f);
    Frames(10);
    const float coasting = ContentY();
    EXPECT_GT(coasting, released);
    Seconds(5);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    const float rest = ContentY();
    EXPECT_GT(rest, coasting);
    EXPECT_LE(rest, 6000.0f - 600.0f);
    Frames(5);
    EXPECT_EQ(ContentY(), rest);
}

}  // namespace
