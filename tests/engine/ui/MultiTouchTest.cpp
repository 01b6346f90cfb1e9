// Several fingers at once: each pointer presses, drags and clicks on its own; and a node turned half
// a turn (scale -1, -1) is hit and drawn where it shows.

#include "UiFixture.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using namespace uitest;
using engine::ui::Button;

class MultiTouch : public UiFixture {
protected:
    void Finger(Type type, int id, Vec2 at) {
        platform::InputEvent e;
        e.type = type;
        e.position = at;
        e.pointerId = id;
        engine->HandleEvent(e);
    }
};

TEST_F(MultiTouch, TwoFingersInOneFrameClickTwoButtonsAndEachReleaseOnlyItsOwn) {
    int left = 0, right = 0;
    Button* a = nullptr;
    Button* b = nullptr;
    LoadScene("s", [&](Node& root) {
        a = &AddButton(root, "btnLeft", {50, 100, 300, 150}, &left);
        b = &AddButton(root, "btnRight", {600, 100, 300, 150}, &right);
    });
    Finger(Type::PointerDown, 1, ScreenCenter(a->GetNode()));
    Finger(Type::PointerDown, 2, ScreenCenter(b->GetNode()));
    Frames(1);
    EXPECT_TRUE(a->IsPressed());
    EXPECT_TRUE(b->IsPressed());
    EXPECT_EQ(engine->Events().PressedCount(), 2);

    // Finger 2 lifts first: only its button clicks, finger 1 still holds the other.
    Finger(Type::PointerUp, 2, ScreenCenter(b->GetNode()));
    Frames(1);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(a->IsPressed());
    // An up of a finger that is not down does nothing.
    Finger(Type::PointerUp, 3, ScreenCenter(a->GetNode()));
    Frames(1);
    EXPECT_EQ(left, 0);
    Finger(Type::PointerUp, 1, ScreenCenter(a->GetNode()));
    Frames(1);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(engine->Events().PressedCount(), 0);

    // A finger released over the other finger's button clicks neither.
    Finger(Type::PointerDown, 1, ScreenCenter(a->GetNode()));
    Finger(Type::PointerDown, 2, ScreenCenter(b->GetNode()));
    Frames(1);
    Finger(Type::PointerUp, 1, ScreenCenter(b->GetNode()));
    Frames(1);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

TEST_F(MultiTouch, ADownForAFingerStillHeldLetsGoWithoutAClick) {
    int clicks = 0;
    Button* button = nullptr;
    LoadScene("s", [&](Node& root) { button = &AddButton(root, "btn", {100, 100, 300, 150}, &clicks); });
    const Vec2 at = ScreenCenter(button->GetNode());
    Finger(Type::PointerDown, 4, at);
    Frames(1);
    Finger(Type::PointerDown, 4, at);  // its up was lost
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(engine->Events().PressedCount(), 1);
    Finger(Type::PointerUp, 4, at);
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MultiTouch, ASecondFingerOnAScrollViewBeingDraggedDoesNotDragIt) {
    Node* content = nullptr;
    LoadScene("s", [&](Node& root) {
        Node& view = Place(root.CreateChild("scroll"), 0, 0, 1080, 1000);
        view.AddComponent<engine::ui::Image>();
        content = &view.CreateChild("content");
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 3000});
        auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
        scroll.content = content;
        scroll.inertia = false;
    });
    const float start = content->AnchoredPosition().y;
    Finger(Type::PointerDown, 1, {500, 1500});
    Finger(Type::PointerDown, 2, {600, 1500});
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
        Finger(Type::PointerMove, 1, {500, 1500.0f - 50.0f * static_cast<float>(i)});
        Finger(Type::PointerMove, 2, {600, 1500.0f + 50.0f * static_cast<float>(i)});
        Frames(1);
    }
    // Only the first finger moved it, 200 px up; the second one pulling down changed nothing.
    EXPECT_NEAR(content->AnchoredPosition().y - start, 200.0f, 1.0f);
}

TEST_F(MultiTouch, AHalfTurnedPanelIsHitAndDrawnWhereItShows) {
    int clicks = 0;
    Button* button = nullptr;
    Node* label = nullptr;
    LoadScene("s", [&](Node& root) {
        // A 1080 x 960 panel over the top half of the screen, turned about its centre.
        Node& panel = Place(root.CreateChild("panel"), 0, 960, 1080, 960);
        panel.SetPivot({0.5f, 0.5f});
        panel.SetAnchoredPosition({540, 1440});
        panel.SetLocalScale({-1, -1});
        // Near the panel's own bottom-left corner: on screen, near the top-right corner.
        button = &AddButton(panel, "btn", {40, 40, 200, 100}, &clicks);
        label = &Place(button->GetNode().CreateChild("txt"), 0, 0, 200, 100);
        label->AddComponent<engine::ui::Text>().text = "Hi";
    });
    const RectF shown = button->GetNode().ScreenRect();
    EXPECT_FLOAT_EQ(shown.x, 1080 - 40 - 200);
    EXPECT_FLOAT_EQ(shown.y, 40);
    TapAt(ScreenCenter(button->GetNode()));
    EXPECT_EQ(clicks, 1);
    TapAt({140, 1830});  // where it would be unturned
    EXPECT_EQ(clicks, 1);

    const auto texts = Drawn(Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].HalfTurned());
    EXPECT_FLOAT_EQ(texts[0].rect.x, shown.x);
    // The turn ends with the panel: a scene drawn afterwards is upright.
    const auto rects = Drawn(Kind::Rect);
    ASSERT_FALSE(rects.empty());
    EXPECT_TRUE(rects.back().HalfTurned());
    LoadScene("t", [&](Node& root) { AddButton(root, "upright", {0, 0, 100, 100}, &clicks); });
    const auto upright = Drawn(Kind::Rect);
    ASSERT_EQ(upright.size(), 1u);
    EXPECT_FALSE(upright[0].flipX || upright[0].flipY);
}

}  // namespace
