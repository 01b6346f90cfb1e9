// Mirrored drawing: textures and text turned half a turn (or flipped on one axis) inside their own
// rectangles, with what lies around them left exactly as it was.

#include <gtest/gtest.h>

#include "platform/sdl/SdlRenderer.h"
#include "tests/platform/sdl/SdlTestSupport.h"

using platform::Color;
using platform::RectF;
using platform::sdl::SdlRenderer;
using sdltest::Rgba;

namespace {

constexpr int W = 120;
constexpr int H = 90;
const RectF BOX{20, 15, 70, 50};

bool Same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

/// One frame: a background, then the text (mirrored as asked), read back.
std::unique_ptr<sdltest::Pixels> Frame(SdlRenderer& renderer, const std::string& text, bool flipX, bool flipY,
                                       bool twoToneBackground = false) {
    renderer.BeginFrame(Color::Rgb(0x203060));
    if (twoToneBackground) renderer.FillRect({0, 0, W / 2.0f, H}, Color::Rgb(0xC03030), 0);
    platform::TextStyle style;
    style.sizePx = 34;
    style.bold = true;
    style.alignH = platform::TextAlignH::Left;
    style.alignV = platform::TextAlignV::Top;
    renderer.SetContentFlip(flipX, flipY);
    renderer.DrawText(text, style, BOX, Color::White());
    renderer.SetContentFlip(false, false);
    renderer.EndFrame();
    return std::make_unique<sdltest::Pixels>(renderer.ReadLastFrame());
}

}  // namespace

TEST(SdlMirror, TextTurnedHalfATurnIsTheUprightTextRotatedAboutItsBox) {
    sdltest::UseDummyDrivers();
    auto renderer = SdlRenderer::CreateOffscreen(W, H, sdltest::AssetDir());
    ASSERT_NE(renderer, nullptr);
    const auto upright = Frame(*renderer, "Lg", false, false);
    const auto turned = Frame(*renderer, "Lg", true, true);
    ASSERT_TRUE(upright->Valid() && turned->Valid());
    int differing = 0, ink = 0, moved = 0;
    const int x0 = static_cast<int>(BOX.x), y0 = static_cast<int>(BOX.y);
    const int bw = static_cast<int>(BOX.w), bh = static_cast<int>(BOX.h);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const bool inBox = x >= x0 && x < x0 + bw && y >= y0 && y < y0 + bh;
            // Inside the box each pixel is its turned twin; outside nothing changed.
            const Rgba expected = inBox ? upright->At(x0 + bw - 1 - (x - x0), y0 + bh - 1 - (y - y0)) : upright->At(x, y);
            differing += !Same(turned->At(x, y), expected);
            ink += inBox && upright->At(x, y).r > 200;
            moved += !Same(turned->At(x, y), upright->At(x, y));
        }
    }
    EXPECT_GT(ink, 20) << "the upright text drew something";
    EXPECT_EQ(differing, 0);
    EXPECT_GT(moved, 20) << "turned, the text is not where the upright text was";
}

TEST(SdlMirror, MirroredTextLeavesTheBackgroundAroundItsGlyphsAsItWas) {
    sdltest::UseDummyDrivers();
    auto renderer = SdlRenderer::CreateOffscreen(W, H, sdltest::AssetDir());
    ASSERT_NE(renderer, nullptr);
    // The box straddles a red and a blue half; only the text may change pixels, and a single
    // flip mirrors it on that axis only.
    const auto none = Frame(*renderer, "", false, false, true);
    const auto flipped = Frame(*renderer, "i", true, false, true);
    int changed = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) changed += !Same(flipped->At(x, y), none->At(x, y));
    }
    EXPECT_GT(changed, 0) << "the glyph is there";
    EXPECT_LT(changed, 400) << "and nothing but the glyph";
    // Left-aligned and mirrored horizontally: the glyph sits at the box's right end.
    int left = 0, right = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (Same(flipped->At(x, y), none->At(x, y))) continue;
            (x < BOX.x + BOX.w / 2 ? left : right) += 1;
        }
    }
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 0);
}
