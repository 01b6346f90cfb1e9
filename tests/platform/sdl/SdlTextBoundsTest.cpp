// The renderer's answer to "where do these lines go" matches where it draws them.

#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "platform/sdl/SdlRenderer.h"

using platform::Color;
using platform::RectF;
using platform::TextAlignH;
using platform::TextAlignV;
using platform::TextStyle;

TEST(SdlTextBounds, TheDrawnInkLiesInTheBoundsAndReachesTheirSides) {
    auto renderer = platform::sdl::SdlRenderer::CreateOffscreen(400, 300, sdltest::AssetDir());
    ASSERT_NE(renderer, nullptr);
    struct Case {
        const char* text;
        TextAlignH alignH;
        TextAlignV alignV;
        RectF box;
    };
    const Case cases[] = {
        {"Marcher sur la pointe des pieds", TextAlignH::Center, TextAlignV::Middle, {20, 40, 300, 220}},
        {"Wide", TextAlignH::Right, TextAlignV::Top, {50, 30, 300, 100}},
        {"مرحبا بالعالم", TextAlignH::Left, TextAlignV::Bottom, {10, 10, 380, 250}},
        // Taller than its box: the bounds say so by sticking out above and below it.
        {"one two three four five six", TextAlignH::Center, TextAlignV::Middle, {100, 120, 200, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style;
        style.sizePx = 40.0f;
        style.bold = true;
        style.alignH = c.alignH;
        style.alignV = c.alignV;
        const RectF bounds = renderer->TextBounds(c.text, style, c.box);
        renderer->BeginFrame(Color::White());
        renderer->DrawText(c.text, style, c.box, Color::Black());
        renderer->EndFrame();
        const sdltest::Pixels frame(renderer->ReadLastFrame());
        ASSERT_TRUE(frame.Valid());
        int left = frame.Width(), right = -1, top = frame.Height(), bottom = -1;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                if (frame.At(x, y).r >= 200) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_GE(right, 0) << "something was drawn";
        EXPECT_GE(left, bounds.x);
        EXPECT_LT(right, bounds.x + bounds.w);
        EXPECT_GE(top, bounds.y);
        EXPECT_LT(bottom, bounds.y + bounds.h);
        // Tight: the first and last letters touch the sides (side bearings aside), and the ink spans
        // most of the line boxes' height.
        EXPECT_LE(left - bounds.x, 6);
        EXPECT_LE(bounds.x + bounds.w - 1 - right, 6);
        EXPECT_GT(bottom - top, bounds.h * 0.5f);
    }
    const RectF overflow = renderer->TextBounds(cases[3].text, TextStyle{40.0f}, cases[3].box);
    EXPECT_LT(overflow.y, cases[3].box.y);
    EXPECT_GT(overflow.y + overflow.h, cases[3].box.y + cases[3].box.h);
    EXPECT_EQ(renderer->TextBounds("", TextStyle{}, cases[0].box).w, 0.0f);
}
