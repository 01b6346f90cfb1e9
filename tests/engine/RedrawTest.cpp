// A frame draws only when something visible changed since the presented one; the game never asks.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using engine::Node;
using engine::ui::Image;
using engine::ui::Text;

class Redraw : public testsupport::EngineFixture {
protected:
    Node* card = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;

    void SetUp() override {
        LoadScene("s", [&](Node& root) {
            card = &root.CreateChild("card");
            card->SetAnchors({0, 0}, {0, 0});
            card->SetPivot({0, 0});
            card->SetSizeDelta({200, 100});
            image = &card->AddComponent<Image>();
            Node& caption = card->CreateChild("txtCaption");
            label = &caption.AddComponent<Text>();
            label->text = "Animals";
        });
        DrawnFrame();  // the first frame always draws
    }
    /// Runs one drawn frame; how many frames reached the renderer in it (0 or 1).
    int DrawnFrame() {
        const int before = renderer.frames;
        engine->Frame(FRAME_SECONDS, true);
        return renderer.frames - before;
    }
};

TEST_F(Redraw, AFrameWithNoChangeDrawsNothingAndEachChangeDrawsOnce) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"colour", [this] { image->color = platform::Color::Rgb(0x3366CC); }},
        {"sprite", [this] { image->SetSprite("images/cover_animals"); }},
        {"text", [this] { label->text = "Food and Drink"; }},
        {"position", [this] { card->SetAnchoredPosition({40, 60}); }},
        {"size", [this] { card->SetSizeDelta({220, 100}); }},
        {"scale (mirrored)", [this] { card->SetLocalScale({-1, 1}); }},
        {"hidden", [this] { card->FindChild("txtCaption")->SetActive(false); }},
        {"shown again", [this] { card->FindChild("txtCaption")->SetActive(true); }},
        {"backend asked", [this] { engine->RequestRedraw(); }},
    };
    EXPECT_EQ(DrawnFrame(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_TRUE(engine->NeedsRedraw());
        EXPECT_EQ(DrawnFrame(), 1);
        EXPECT_TRUE(engine->FramePresented());
        EXPECT_FALSE(engine->NeedsRedraw());
        EXPECT_EQ(DrawnFrame(), 0) << "the next frame has nothing new";
        EXPECT_FALSE(engine->FramePresented());
    }
}

TEST_F(Redraw, ARunningTweenDrawsEveryFrameAndStopsWithIt) {
    engine->Tweens().Float(*card, 0.0f, 100.0f, 0.1f, [this](float x) { card->SetAnchoredPosition({x, 0}); });
    int drawn = 0;
    for (int i = 0; i < 6; ++i) drawn += DrawnFrame();
    EXPECT_EQ(drawn, 6) << "each step moves the card";
    for (int i = 0; i < 3; ++i) DrawnFrame();  // the tween ends
    EXPECT_EQ(DrawnFrame(), 0);
}

TEST_F(Redraw, ASceneChangeDrawsAndRenderAlwaysDraws) {
    LoadScene("other", [](Node& root) { root.CreateChild("imgOther").AddComponent<Image>(); });
    EXPECT_EQ(DrawnFrame(), 1);
    EXPECT_EQ(DrawnFrame(), 0);
    // A screenshot between frames reads a fresh frame whatever changed.
    const int before = renderer.frames;
    engine->Render();
    EXPECT_EQ(renderer.frames, before + 1);
    EXPECT_EQ(engine->PresentedFrames(), static_cast<uint64_t>(renderer.frames));
}

TEST_F(Redraw, AFrameTheRendererDrewBelowItsBestIsDrawnOnceMore) {
    image->color = platform::Color::Rgb(0x3366CC);
    renderer.wantsAnotherFrame = true;  // e.g. an image scaled while its size was new
    EXPECT_EQ(DrawnFrame(), 1);
    renderer.wantsAnotherFrame = false;
    EXPECT_EQ(DrawnFrame(), 1) << "nothing changed, but the renderer asked";
    EXPECT_EQ(DrawnFrame(), 0);
}

TEST_F(Redraw, APausedGameDrawsOnlyWhenAskedTo) {
    platform::InputEvent pause;
    pause.type = platform::InputEvent::Type::Pause;
    pause.flag = true;
    engine->HandleEvent(pause);
    EXPECT_EQ(DrawnFrame(), 0);
    EXPECT_TRUE(engine->IsPaused());
    engine->RequestRedraw();  // an expose while minimised
    EXPECT_EQ(DrawnFrame(), 1);
    EXPECT_EQ(DrawnFrame(), 0);
}

}  // namespace
