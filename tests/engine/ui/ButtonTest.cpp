// Buttons and hit testing: what a tap reaches and what it does not.

#include <functional>
#include <string>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace {

using namespace uitest;
using engine::ui::Button;
using engine::ui::CanvasGroup;

// Drives buttons through simulated pointer events and counts the clicks that come out. A test
// builds a scene in a LoadScene callback, taps at screen points, then compares counters that the
// button listeners raise. Nodes are placed in world space with y up, while taps and drawn
// rectangles use screen pixels with y down, so world height y is tapped at 1920 - y. The first
// group of tests covers press, release and interactability; the second covers which node a tap
// reaches when nodes overlap, scale or are clipped.
class ButtonClick : public UiFixture {};
class HitTesting : public UiFixture {};

TEST_F(ButtonClick, FiresOnlyForAnInteractableTapReleasedOnIt) {
    struct Case {
        const char* name;
        // Runs after the scene is loaded, so it changes a live button or adds a group to its
        // panel.
        std::function<void(Node& root, Button& button)> setup;
        bool releaseElsewhere;
        int expectedClicks;
    };
    const Case cases[] = {
        {"plain tap", [](Node&, Button&) {}, false, 1},
        {"not interactable", [](Node&, Button& b) { b.interactable = false; }, false, 0},
        {"component disabled", [](Node&, Button& b) { b.SetEnabled(false); }, false, 0},
        {"released elsewhere", [](Node&, Button&) {}, true, 0},
        {"group above not interactable",
         [](Node& root, Button&) { root.Find("Panel")->AddComponent<CanvasGroup>().interactable = false; }, false, 0},
        {"group above interactable", [](Node& root, Button&) { root.Find("Panel")->AddComponent<CanvasGroup>(); }, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        Button* button = nullptr;
        // The button sits under a panel so that a case can put a group on an ancestor instead of
        // on the button itself. The pointer taken here belongs to the scene and is replaced with
        // each case's load.
        Node& root = LoadScene(c.name, [&](Node& r) {
            Node& panel = r.CreateChild("Panel");
            panel.Stretch();
            button = &AddButton(panel, "btnPlay", {100, 100, 300, 150}, &clicks);
        });
        c.setup(root, *button);
        const Vec2 center = ScreenCenter(button->GetNode());
        Pointer(Type::PointerDown, center);
        // Down and up get a frame each, so the press is handled before the release arrives.
        Frames(1);
        // Released well outside the button, without a move in between (no drag).
        Pointer(Type::PointerUp, c.releaseElsewhere ? Vec2{900, 200} : center);
        Frames(1);
        EXPECT_EQ(clicks, c.expectedClicks);
    }
}

TEST_F(ButtonClick, IsPressedAndTintedBetweenDownAndUpAndDimmedWhenAGroupDisablesIt) {
    int clicks = 0;
    Button* button = nullptr;
    LoadScene("s", [&](Node& root) { button = &AddButton(root, "btn", {100, 100, 300, 150}, &clicks); });
    // Uses the first rectangle drawn, which is the button's background. A missing rectangle makes
    // at(0) throw instead of reading past the end.
    auto drawnColor = [&] { return Drawn(Kind::Rect).at(0).color; };

    Pointer(Type::PointerDown, ScreenCenter(button->GetNode()));
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    // The background is white at rest, so the pressed tint shows directly as the red value 0.78.
    EXPECT_FLOAT_EQ(drawnColor().r, 0.78f);
    Pointer(Type::PointerUp, ScreenCenter(button->GetNode()));
    Frames(1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(drawnColor(), platform::Color::White());

    // A group's flag is read in the same frame's layout pass, before drawing.
    button->GetNode().AddComponent<CanvasGroup>().interactable = false;
    Frames(1);
    // Dimming shows in alpha, unlike the pressed tint, which shows in the colour channels.
    EXPECT_FLOAT_EQ(drawnColor().a, 0.5f);
    EXPECT_FALSE(button->IsInteractable());
}

// In world space the lower button spans 100 to 500 on both axes and the upper one 300 to 700, so
// they share 300 to 500. The counters run on across both taps, so the second pair of checks also
// proves that the upper button got nothing from the second tap.
TEST_F(HitTesting, OnlyTheTopmostOfTwoOverlappingButtonsGetsThePress) {
    int below = 0, above = 0;
    LoadScene("s", [&](Node& root) {
        AddButton(root, "below", {100, 100, 400, 400}, &below);
        AddButton(root, "above", {300, 300, 400, 400}, &above);  // later sibling: drawn on top
    });
    TapAt({400, 1920 - 400});  // in the overlap
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);
    TapAt({200, 1920 - 200});  // only the lower one is here
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

TEST_F(HitTesting, AFullScreenGraphicAboveBlocksTheButtonOnlyWhenItIsARaycastTarget) {
    struct Case {
        const char* name;
        std::function<void(Node&)> addCover;
        int expectedClicks;
    };
    // A fully transparent image still blocks, because raycastTarget decides and not what is
    // visible. In the last case the image stays a raycast target and the group on the same node
    // lets the tap through.
    const Case cases[] = {
        {"image", [](Node& n) { n.AddComponent<engine::ui::Image>().color = platform::Color::Clear(); }, 0},
        {"image without raycast", [](Node& n) { n.AddComponent<engine::ui::Image>().raycastTarget = false; }, 1},
        {"text (no raycast by default)", [](Node& n) { n.AddComponent<engine::ui::Text>().text = "Hello"; }, 1},
        {"image in a group that lets rays through",
         [](Node& n) {
             n.AddComponent<engine::ui::Image>();
             n.AddComponent<CanvasGroup>().blocksRaycasts = false;
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        Button* button = nullptr;
        LoadScene(c.name, [&](Node& root) {
            button = &AddButton(root, "btn", {100, 100, 300, 150}, &clicks);
            // Created after the button, so it lies on top of it; stretched, so it covers the
            // button wherever that is placed.
            Node& cover = root.CreateChild("cover");
            cover.Stretch();
            c.addCover(cover);
        });
        Tap(button->GetNode());
        EXPECT_EQ(clicks, c.expectedClicks);
    }
}

TEST_F(HitTesting, AScaledOrPivotedButtonIsHitInItsDrawnRectangleOnly) {
    struct Case {
        const char* name;
        Vec2 pivot;
        Vec2 scale;
        // In screen pixels with y down. With the pivot at the bottom-left, the 100 high button
        // spans world y 960 to 1060, so its top on screen is 1920 - 1060 = 860. Scaling by 0.5
        // about that pivot keeps the corner in place and gives 1920 - 1010 = 910.
        RectF expectedScreenRect;
    };
    // A 200 x 100 button anchored at the screen centre (540, 960 in world space).
    const Case cases[] = {
        {"scale 0.5 about its centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {490, 935, 100, 50}},
        {"pivot at its bottom-left", {0, 0}, {1, 1}, {540, 860, 200, 100}},
        {"both", {0, 0}, {0.5f, 0.5f}, {540, 910, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        Button* button = nullptr;
        LoadScene(c.name, [&](Node& root) {
            Node& node = root.CreateChild("btn");
            // No anchors are set, so the pivot point lands on the screen centre, and scaling works
            // about that same point.
            node.SetSizeDelta({200, 100});
            node.SetPivot(c.pivot);
            node.SetLocalScale(c.scale);
            node.AddComponent<engine::ui::Image>();
            button = &node.AddComponent<Button>();
            button->onClick.AddListener([&clicks] { ++clicks; });
        });
        const auto rects = Drawn(Kind::Rect);
        // The button's image is the only rectangle in the scene. A failed ASSERT leaves the whole
        // test, so the remaining cases do not run, but rects[0] is never read from an empty list.
        ASSERT_EQ(rects.size(), 1u);
        const RectF drawn = rects[0].rect;
        EXPECT_EQ(drawn, c.expectedScreenRect);

        // Inside the unscaled, centred rectangle but left of the drawn one.
        TapAt({drawn.x - 10, drawn.y + drawn.h / 2});
        EXPECT_EQ(clicks, 0);
        // Two pixels inside the bottom-left corner of the drawn rectangle. For the first case that
        // is (492, 983).
        TapAt({drawn.x + 2, drawn.y + drawn.h - 2});
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(HitTesting, ARectMaskClipsHitsOnItsChildren) {
    int clicks = 0;
    LoadScene("s", [&](Node& root) {
        Node& viewport = Place(root.CreateChild("viewport"), 100, 100, 400, 400);
        viewport.AddComponent<engine::ui::RectMask>();
        // Placed relative to the viewport, so in world space the button spans x 300 to 700 and y
        // 300 to 400, while the mask ends at x 500. Both taps are at world height 350 and differ
        // only in x.
        AddButton(viewport, "btn", {200, 200, 400, 100}, &clicks);  // sticks out to the right by 200
    });
    TapAt({650, 1920 - 350});  // on the button, outside the mask
    EXPECT_EQ(clicks, 0);
    TapAt({450, 1920 - 350});  // on the button, inside the mask
    EXPECT_EQ(clicks, 1);
}

}  // namespace
