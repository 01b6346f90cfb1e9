// The press button: press effect around a chosen point, inactive state, inactive-state action.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Image.h"
#include "game/widgets/JustButton.h"
#include "support/GameFixture.h"

namespace {

using engine::Node;
using game::widgets::JustButton;
using game::widgets::PivotForScale;
using platform::RectF;
using platform::Vec2;
using Type = platform::InputEvent::Type;

// Compares field by field with a small tolerance, since pivot and scale arithmetic in floats
// rarely lands on exact values. The trace puts the given label into a failure, which tells the
// button's rectangle from the related element's.
void ExpectRectNear(const RectF& actual, const RectF& expected, const std::string& what) {
    SCOPED_TRACE(what);
    constexpr float EPS = 0.01f;
    EXPECT_NEAR(actual.x, expected.x, EPS);
    EXPECT_NEAR(actual.y, expected.y, EPS);
    EXPECT_NEAR(actual.w, expected.w, EPS);
    EXPECT_NEAR(actual.h, expected.h, EPS);
}

/// The rectangle a press should leave: 95 % of rest, with the point at the pivot fraction
/// (x from the left, y from the bottom) where it was. Screen rectangles have y pointing down.
RectF ShrunkAround(const RectF& rest, Vec2 pivot) {
    // For a rest of {0, 0, 300, 150} and the pivot {0.5, 0}, the fixed point is (150, 150), on the
    // bottom edge. The shrunk size is 285 x 142.5, so the result starts at (7.5, 7.5) and its
    // bottom is still at 150. The 1 - y turns the pivot's upward y into the screen's downward y.
    const float fixedX = rest.x + pivot.x * rest.w;
    const float fixedY = rest.y + (1.0f - pivot.y) * rest.h;
    const float w = rest.w * 0.95f, h = rest.h * 0.95f;
    return {fixedX - pivot.x * w, fixedY - (1.0f - pivot.y) * h, w, h};
}

// The engine starts once per test, but Build may run many times in it, each time with a new scene
// name. The pointers below are null until the first Build and refer to the newest scene after each
// one, so a test must not keep a button from an earlier Build.
class JustButtonFixture : public testsupport::GameFixture {
protected:
    void SetUp() override { StartEngine(); }

    /// Loads a scene with the button "btnPlay" (sprite image, counting clicks) and one related
    /// element "imgBadge" inside a fixed panel. place positions the button node; configure runs
    /// in the builder, before Awake. Stops before the button's Start unless startIt.
    void Build(const std::string& scene, const std::function<void(JustButton&)>& configure = {},
               const std::function<void(Node&)>& place = {}, bool startIt = true) {
        // Tests that loop over cases call Build for each, and every case expects its click count
        // to start from zero.
        clicks = 0;
        LoadScene(scene, [&](Node& root) {
            Node& panel = root.CreateChild("Panel");
            panel.SetSizeDelta({800, 1000});
            Node& node = panel.CreateChild("btnPlay");
            node.SetAnchoredPosition({100, -200});
            node.SetSizeDelta({300, 150});
            if (place) place(node);
            image = &node.AddComponent<engine::ui::Image>();
            image->sprite = "images/btn_play";
            button = &node.AddComponent<JustButton>();
            button->targetGraphic = image;
            button->onClick.AddListener([this] { ++clicks; });
            related = &panel.CreateChild("imgBadge");
            related->SetAnchoredPosition({-200, 300});
            related->SetSizeDelta({80, 60});
            button->mRelatedObjects = {related, nullptr};  // a missing element is skipped
            // Comes last, so it can override anything set above, and still ahead of Awake, so the
            // button wakes up with the test's values.
            if (configure) configure(*button);
        });
        if (startIt) Frames(1);  // Start runs in the first update after the scene switch
    }
    // Measured from the current screen rectangle, so the answer changes during a press: around a
    // bottom pivot, a height of 150 shrinks to 142.5 and the centre moves down by 3.75. Tests that
    // release at the resting centre read it before they press.
    Vec2 Center() const {
        const RectF r = button->GetNode().ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // Leaves the pointer down, so a test can look at the pressed state before it calls Release.
    // The frame lets the engine handle the queued event.
    void Press() {
        Pointer(Type::PointerDown, Center());
        Frames(1);
    }
    void Release(Vec2 at) {
        Pointer(Type::PointerUp, at);
        Frames(1);
    }
    /// Whether the button's sprite was drawn in greyscale this frame.
    bool DrawnGrey() {
        Engine().Render();
        // The first texture draw is taken to be the button's, which holds because Build gives an
        // Image to the button node alone. Another image drawn earlier would be read in its place.
        // If nothing was drawn, the test is marked as failed and the returned false is only a
        // filler.
        for (const auto& call : renderer.calls) {
            if (call.kind == testsupport::RecordingRenderer::DrawCall::Kind::Texture) return call.greyscale;
        }
        ADD_FAILURE() << "the button's sprite was not drawn";
        return false;
    }

    JustButton* button = nullptr;
    engine::ui::Image* image = nullptr;
    Node* related = nullptr;
    int clicks = 0;
};

// These add nothing to the fixture; they only sort the tests into suites by topic.
class JustButtonInactive : public JustButtonFixture {};
class JustButtonPressFX : public JustButtonFixture {};
class JustButtonPivot : public JustButtonFixture {};

}  // namespace

TEST_F(JustButtonInactive, WithoutActionAPressChangesNothingAndDoesNotClick) {
    Build("S");
    button->SetEnable(false);
    Frames(1);
    // The base class's switch is asked for by name, because JustButton has its own Enabled(),
    // which is also false for an inactive button whose component is still switched on.
    EXPECT_FALSE(button->Component::Enabled()) << "switched off: the event system skips it";
    EXPECT_TRUE(DrawnGrey());
    const Vec2 at = Center();
    Press();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(button->GetNode().LocalScale(), (Vec2{1, 1}));
    EXPECT_EQ(related->LocalScale(), (Vec2{1, 1}));
    Release(at);
    EXPECT_EQ(clicks, 0);

    // Active again: the grey goes and taps reach the listeners.
    button->SetEnable(true);
    EXPECT_FALSE(DrawnGrey());
    Tap(button->GetNode());
    EXPECT_EQ(clicks, 1);
}

// An inactive button with an action stays switched on so that it can still receive the press. The
// press runs the action first and then looks at the state again: if the action has activated the
// button, the same press goes on to the pressed look and its release clicks.
TEST_F(JustButtonInactive, WithActionRunsItOnPressAndTheSamePressProceedsWhenItActivates) {
    for (const bool activates : {false, true}) {
        SCOPED_TRACE(activates ? "action activates" : "action leaves it inactive");
        Build(activates ? "A" : "B");
        int actionRuns = 0;
        button->SetInactiveStateAction([&, activates] {
            ++actionRuns;
            if (activates) button->SetEnable(true);
        });
        button->SetEnable(false);
        EXPECT_TRUE(button->Component::Enabled()) << "an action keeps it switched on";
        EXPECT_TRUE(DrawnGrey());

        const Vec2 at = Center();
        Press();
        EXPECT_EQ(actionRuns, 1);
        EXPECT_EQ(button->IsPressed(), activates) << "pressed look only once active";
        EXPECT_EQ(button->Enabled(), activates);
        Release(at);
        EXPECT_EQ(clicks, activates ? 1 : 0);
        EXPECT_EQ(DrawnGrey(), !activates);

        // A second, complete tap. Left inactive, the button runs the action again, giving 2 runs
        // and 0 clicks. Once activated, it skips the action and clicks, giving 1 run and 2 clicks.
        Tap(button->GetNode());
        EXPECT_EQ(actionRuns, activates ? 1 : 2) << "an active button no longer runs the action";
        EXPECT_EQ(clicks, activates ? 2 : 0);
    }
}

TEST_F(JustButtonInactive, EnabledNeedsTheSwitchAndTheActiveStateAndGreyDoesNotChangeIt) {
    // Each case expects two answers: enabled is JustButton's own Enabled(), which needs both the
    // switch and the active state, and switchedOn is the component's switch alone. They differ
    // only for an inactive button with an action. The order of setting the action and the state
    // must not matter, and removing the action while inactive turns the switch off.
    struct Case {
        const char* name;
        std::function<void(JustButton&)> steps;
        bool enabled;
        bool switchedOn;
    };
    // Does nothing on purpose: having an action is what counts here, since no case presses the
    // button.
    const auto action = [] {};
    const Case cases[] = {
        {"as created", [](JustButton&) {}, true, true},
        {"inactive", [](JustButton& b) { b.SetEnable(false); }, false, false},
        {"inactive with action", [&](JustButton& b) { b.SetEnable(false), b.SetInactiveStateAction(action); }, false, true},
        {"action then inactive", [&](JustButton& b) { b.SetInactiveStateAction(action), b.SetEnable(false); }, false, true},
        {"action removed while inactive",
         [&](JustButton& b) { b.SetInactiveStateAction(action), b.SetEnable(false), b.SetInactiveStateAction({}); }, false, false},
        {"active with action", [&](JustButton& b) { b.SetInactiveStateAction(action); }, true, true},
        {"active again", [](JustButton& b) { b.SetEnable(false), b.SetEnable(true); }, true, true},
        {"greyed", [](JustButton& b) { b.GreyOn(); }, true, true},
        {"inactive, grey cleared", [](JustButton& b) { b.SetEnable(false), b.GreyOff(); }, false, false},
        {"component switched off by hand", [](JustButton& b) { b.SetEnabled(false); }, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build("T" + std::to_string(n++));
        c.steps(*button);
        EXPECT_EQ(button->Enabled(), c.enabled);
        EXPECT_EQ(button->Component::Enabled(), c.switchedOn);
    }
}

TEST_F(JustButtonInactive, GreyMaterialIsTheSharedGreyscaleLookOnTheImage) {
    Build("S");
    EXPECT_EQ(button->img(), image);
    EXPECT_EQ(button->imgMaterial(), nullptr);
    button->GreyOn();
    ASSERT_NE(button->imgMaterial(), nullptr);
    EXPECT_EQ(button->imgMaterial()->Name(), "Greyscale");
    EXPECT_EQ(button->imgMaterial(), JustButton::GreyscaleMaterial::Load("Greyscale")) << "one shared material";
    EXPECT_TRUE(DrawnGrey());
    // Grey is only a look; the state and the switch stay as they were.
    EXPECT_TRUE(button->Enabled());
    button->GreyOff();
    EXPECT_EQ(button->imgMaterial(), nullptr);
    EXPECT_FALSE(DrawnGrey());
    // Setting the material directly must reach the same flag on the image that drawing uses,
    // without going through GreyOn.
    button->SetImgMaterial(JustButton::GreyscaleMaterial::Load("Greyscale"));
    EXPECT_TRUE(image->greyscale);
}

TEST_F(JustButtonInactive, SetInactiveWhileHeldRestoresRestAtOnceAndGreysOrSwapsTheImage) {
    for (const bool swap : {false, true}) {
        SCOPED_TRACE(swap ? "image swap" : "greyscale");
        Build(swap ? "swap" : "grey", [swap](JustButton& b) {
            b.mInitialScale = {1.1f, 1.1f};
            b.mImgSwapEnabled = swap;
            b.mImgActive = "images/btn_on";
            b.mImgInactive = "images/btn_off";
        });
        // Keeps the component switched on, so only the inactive state itself acts on the scale.
        button->SetInactiveStateAction([] {});
        const Vec2 at = Center();
        Press();
        // The press scales from the resting scale, not from 1: 1.1 * 0.95 = 1.045.
        ASSERT_NEAR(button->GetNode().LocalScale().x, 1.1f * 0.95f, 1e-4f);
        ASSERT_TRUE(button->IsPressed());

        button->SetEnable(false);
        // With the swap on, the inactive sprite alone shows the state, so the image must not be
        // grey as well. Without it, the sprite names set above are ignored and the grey look is
        // used.
        if (swap) {
            EXPECT_EQ(image->sprite, "images/btn_off");
            EXPECT_FALSE(DrawnGrey());
        } else {
            EXPECT_EQ(button->GetNode().LocalScale(), (Vec2{1.1f, 1.1f})) << "rest at once, before the release";
            EXPECT_EQ(related->LocalScale(), (Vec2{1.1f, 1.1f}));
            EXPECT_EQ(image->sprite, "images/btn_play");
            EXPECT_TRUE(DrawnGrey());
        }
        EXPECT_FALSE(button->IsPressed()) << "no pressed look left on an inactive button";
        Release(at);
        EXPECT_EQ(clicks, 0);
        // The late release must neither click nor scale anything: the button is already at rest.
        EXPECT_EQ(button->GetNode().LocalScale(), (Vec2{1.1f, 1.1f}));

        button->SetEnable(true);
        // Activating with the swap on shows the configured active sprite, not the one the image
        // had when it was built.
        EXPECT_EQ(image->sprite, swap ? "images/btn_on" : "images/btn_play");
        EXPECT_FALSE(DrawnGrey());
    }
}

TEST_F(JustButtonPressFX, PressShrinksTo95PercentAroundThePivotAndReleaseRestores) {
    struct Case {
        const char* name;
        PivotForScale chosenBeforeStart;
        PivotForScale chosenAfterStart;  ///< differs: the press applies the new choice first
        Vec2 pivot;
    };
    const Case cases[] = {
        {"Bot: bottom edge stays", PivotForScale::Bot, PivotForScale::Bot, {0.5f, 0.0f}},
        {"TopRight: that corner stays", PivotForScale::TopRight, PivotForScale::TopRight, {1.0f, 1.0f}},
        {"changed to BotLeft after start", PivotForScale::Center, PivotForScale::BotLeft, {0.0f, 0.0f}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build("P" + std::to_string(n++), [&](JustButton& b) { b.mPivotForFX = c.chosenBeforeStart; });
        // Only the field changes here, with no call to RefreshPivot, so the press itself has to
        // notice the new choice. In the other cases this assigns the same value again.
        button->mPivotForFX = c.chosenAfterStart;
        const RectF rest = button->GetNode().ScreenRect();
        const RectF relatedRest = related->ScreenRect();
        const Vec2 at = Center();

        Press();
        EXPECT_TRUE(button->IsPressed());
        ExpectRectNear(button->GetNode().ScreenRect(), ShrunkAround(rest, c.pivot), "button pressed");
        // The related element shrinks around the same fraction of its own rectangle, not around
        // the button's fixed point, so it stays in its place on the panel.
        ExpectRectNear(related->ScreenRect(), ShrunkAround(relatedRest, c.pivot), "related pressed");
        // Checks the bottom edge straight from the rectangles, without relying on ShrunkAround.
        if (c.pivot.y == 0.0f) {
            const RectF pressed = button->GetNode().ScreenRect();
            EXPECT_NEAR(pressed.y + pressed.h, rest.y + rest.h, 0.01f) << "bottom edge in place";
        }

        Release(at);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(button->GetNode().LocalScale(), (Vec2{1, 1}));
        ExpectRectNear(button->GetNode().ScreenRect(), rest, "button released");
        ExpectRectNear(related->ScreenRect(), relatedRest, "related released");
    }
}

TEST_F(JustButtonPressFX, WithTheEffectOffAPressOnlyPresses) {
    Build("S", [](JustButton& b) {
        b.mEnabledFX = false;
        b.mPivotForFX = PivotForScale::TopLeft;
    });
    // The pivot keeps its middle value although TopLeft was chosen, because with the effect off
    // there is nothing to scale around.
    EXPECT_EQ(button->GetNode().Transform().pivot, (Vec2{0.5f, 0.5f})) << "no pivot applied at start";
    Press();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->GetNode().LocalScale(), (Vec2{1, 1}));
    EXPECT_EQ(related->LocalScale(), (Vec2{1, 1}));
}

TEST_F(JustButtonPressFX, HidingOrShowingTheButtonPutsItBackToItsRestingScale) {
    Build("S", [](JustButton& b) { b.mInitialScale = {0.9f, 0.9f}; });
    Press();
    // The held button is at 0.9 * 0.95 = 0.855, so the hide below has something to undo.
    ASSERT_LT(button->GetNode().LocalScale().x, 0.9f);
    // The scales are read with no frame in between, so hiding must restore them at once.
    button->GetNode().SetActive(false);
    EXPECT_EQ(button->GetNode().LocalScale(), (Vec2{0.9f, 0.9f}));
    EXPECT_EQ(related->LocalScale(), (Vec2{0.9f, 0.9f}));
    // Ends the press that is still held, so the tap at the end starts afresh. This release must
    // not count as a click: the final total is 1, from that tap alone.
    Pointer(Type::PointerUp, {540, 960});
    Frames(1);

    // Something else scaled it while it was hidden (a popup closing, say): showing resets it.
    button->GetNode().SetLocalScale({0.0f, 0.0f});
    related->SetLocalScale({0.0f, 0.0f});
    button->GetNode().SetActive(true);
    EXPECT_EQ(button->GetNode().LocalScale(), (Vec2{0.9f, 0.9f}));
    EXPECT_EQ(related->LocalScale(), (Vec2{0.9f, 0.9f}));
    Tap(button->GetNode());
    EXPECT_EQ(clicks, 1);
}

// Moving a pivot alone would shift the drawn rectangle, so the position has to be corrected along
// with it. Each of the 3 layouts is built with each of the 7 pivots, and the rectangle is compared
// before Start, after Start and after a later change.
TEST_F(JustButtonPivot, ApplyingEveryPivotKeepsTheRectangleInPlace) {
    struct Pivot {
        PivotForScale value;
        Vec2 point;
    };
    const Pivot pivots[] = {
        {PivotForScale::Bot, {0.5f, 0.0f}},     {PivotForScale::Top, {0.5f, 1.0f}},
        {PivotForScale::TopLeft, {0.0f, 1.0f}}, {PivotForScale::BotLeft, {0.0f, 0.0f}},
        {PivotForScale::TopRight, {1.0f, 1.0f}}, {PivotForScale::BotRight, {1.0f, 0.0f}},
        {PivotForScale::Center, {0.5f, 0.5f}},
    };
    struct Layout {
        const char* name;
        std::function<void(Node&)> place;
        // The correction must include the scale. For a width of 300 at scale 1.2, moving the
        // pivot's x from 0.3 to 0 needs a shift of 0.3 * 300 * 1.2 = 108; leaving the scale out
        // would give 90 and move the button.
        Vec2 initialScale;
    };
    // An off-centre starting pivot, so that every choice moves it (Center included).
    const Layout layouts[] = {
        {"fixed anchors", [](Node& n) { n.SetPivot({0.3f, 0.7f}); }, {1, 1}},
        {"stretched anchors",
         [](Node& n) {
             n.SetAnchors({0.2f, 0.1f}, {0.6f, 0.3f});
             n.SetSizeDelta({-20, -10});
             n.SetAnchoredPosition({15, 25});
             n.SetPivot({0.3f, 0.7f});
         },
         {1, 1}},
        {"resting scale 1.2", [](Node& n) { n.SetPivot({0.3f, 0.7f}); }, {1.2f, 1.2f}},
    };
    int n = 0;
    for (const Layout& layout : layouts) {
        for (const Pivot& p : pivots) {
            SCOPED_TRACE(std::string(layout.name) + ", pivot " + std::to_string(static_cast<int>(p.value)));
            Build("V" + std::to_string(n++),
                  [&](JustButton& b) {
                      b.mPivotForFX = p.value;
                      b.mInitialScale = layout.initialScale;
                  },
                  layout.place, /*startIt=*/false);
            // Guards the measurement: if Start had already run, the pivot would have moved and the
            // comparison below would prove nothing.
            ASSERT_EQ(button->GetNode().Transform().pivot, (Vec2{0.3f, 0.7f})) << "measured before Start";
            const RectF before = button->GetNode().ScreenRect();
            const RectF relatedBefore = related->ScreenRect();
            Frames(1);
            EXPECT_EQ(button->GetNode().Transform().pivot, p.point);
            EXPECT_EQ(related->Transform().pivot, p.point);
            ExpectRectNear(button->GetNode().ScreenRect(), before, "button after Start");
            ExpectRectNear(related->ScreenRect(), relatedBefore, "related after Start");

            // RefreshPivot applies a new choice the same way.
            button->mPivotForFX = p.value == PivotForScale::Center ? PivotForScale::TopLeft : PivotForScale::Center;
            button->RefreshPivot();
            // The new choice always differs from p, so the pivot has to move. Without this check,
            // a RefreshPivot that did nothing would pass the two rectangle checks below.
            EXPECT_NE(button->GetNode().Transform().pivot, p.point);
            ExpectRectNear(button->GetNode().ScreenRect(), before, "button after RefreshPivot");
            ExpectRectNear(related->ScreenRect(), relatedBefore, "related after RefreshPivot");
        }
    }
}
