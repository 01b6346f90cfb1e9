// Every text the game can show, in every language, has a glyph for each character in the font
// chain: no missing-glyph boxes anywhere in the shipped content, nor in the emoji players type.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "SdlTestSupport.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlText.h"

TEST(ContentGlyphs, EveryLanguageTableTextRendersWithTheFontChain) {
    const std::string assets = TOBRELIN_TEST_ASSETS;
    std::ifstream in(assets + "/content/Language.json");
    ASSERT_TRUE(in) << "the build packs the content into " << assets;
    std::stringstream text;
    text << in.rdbuf();
    const auto rows = nlohmann::json::parse(text.str());
    ASSERT_GT(rows.size(), 100u);
    platform::sdl::SdlText fonts(assets + "/fonts", nullptr);
    size_t checked = 0;
    std::vector<std::string> missing;
    for (const auto& row : rows) {
        for (const char* column : {"English", "Chinese", "Vietnamese", "Arabic", "Korean", "Japanese", "French", "German"}) {
            const std::string value = row.value(column, "");
            ++checked;
            if (!fonts.CanRender(value)) missing.push_back(row.value("ID", "?") + "/" + column + ": " + value);
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " texts lack glyphs, first: " << missing.front();
    EXPECT_EQ(checked, rows.size() * 8);
}

namespace {

/// Pixels a text draws with colours of its own: drawn over grey once in red and once in blue,
/// they differ from the grey and are the same both times. A colour emoji has many; a text glyph
/// takes the text colour, and so does a missing-glyph box.
int OwnColourPixels(platform::sdl::SdlRenderer& renderer, const std::string& text) {
    platform::TextStyle style;
    style.sizePx = 48.0f;
    const auto draw = [&](platform::Color color) {
        renderer.BeginFrame(platform::Color{0.5f, 0.5f, 0.5f, 1.0f});
        renderer.DrawText(text, style, {0, 0, 400, 100}, color);
        renderer.EndFrame();
        return std::make_unique<sdltest::Pixels>(renderer.ReadLastFrame());
    };
    const auto red = draw({1.0f, 0.0f, 0.0f, 1.0f});
    const auto blue = draw({0.0f, 0.0f, 1.0f, 1.0f});
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    int own = 0;
    for (int y = 0; y < red->Height(); ++y) {
        for (int x = 0; x < red->Width(); ++x) {
            const sdltest::Rgba a = red->At(x, y), b = blue->At(x, y);
            const bool drawn = !(near(a.r, 128) && near(a.g, 128) && near(a.b, 128));
            own += drawn && near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) ? 1 : 0;
        }
    }
    return own;
}

}  // namespace

TEST(ContentGlyphs, CommonEmojiDrawInColourAtAnySize) {
    const std::string assets = TOBRELIN_TEST_ASSETS;
    auto renderer = platform::sdl::SdlRenderer::CreateOffscreen(400, 100, assets);
    ASSERT_TRUE(renderer);
    platform::sdl::SdlText& text = renderer->Text();
    platform::TextStyle style;
    // The reminder texts' emoji first, then what players type most.
    for (const char* emoji : {"🤓", "⏰", "🤗", "🤔", "🎮", "🤯", "😀", "😂", "😍", "🥳", "👍", "🙏", "🎉", "🔥", "⭐", "💯",
                              "🐶", "🍕", "⚽", "🚗", "🌈", "🎵", "🏆", "🧠", "🦄", "☕", "✅", "❌", "✈️", "☀️", "❤️"}) {
        SCOPED_TRACE(emoji);
        EXPECT_TRUE(text.CanRender(emoji));
        EXPECT_EQ(text.FaceOf(emoji, style), platform::sdl::FontFace::Emoji);
        EXPECT_GT(OwnColourPixels(*renderer, emoji), 100);
    }
    // Bitmaps of one size scaled to the text's: the advance follows the size.
    for (float size : {12.0f, 40.0f, 109.0f, 200.0f}) {
        style.sizePx = size;
        EXPECT_NEAR(text.Measure("🤓", style, 0).x, size * 136.0f / 109.0f, 1.0f) << size;
    }
    // Text-style symbols stay text: no colour of their own.
    EXPECT_NE(text.FaceOf("☺", platform::TextStyle{}), platform::sdl::FontFace::Emoji);
    EXPECT_NE(text.FaceOf("❤︎", platform::TextStyle{}), platform::sdl::FontFace::Emoji);
    EXPECT_EQ(OwnColourPixels(*renderer, "Tobrelin 123"), 0);
}

TEST(ContentGlyphs, JoinedEmojiSequencesDrawAsOneGlyph) {
    const std::string assets = TOBRELIN_TEST_ASSETS;
    auto renderer = platform::sdl::SdlRenderer::CreateOffscreen(400, 100, assets);
    ASSERT_TRUE(renderer);
    platform::sdl::SdlText& text = renderer->Text();
    platform::TextStyle style;
    style.sizePx = 48.0f;
    const float one = text.Measure("🤓", style, 0).x;
    ASSERT_GT(one, 40.0f);
    struct Case {
        const char* name;
        std::string sequence;
    };
    const Case cases[] = {
        {"family (joiners)", "👨‍👩‍👧‍👦"},
        {"woman technologist", "👩‍💻"},
        {"rainbow flag (selector and joiner)", "🏳️‍🌈"},
        {"flag of France", "🇫🇷"},
        {"flag of Japan", "🇯🇵"},
        {"flag of England (tags)", "🏴󠁧󠁢󠁥󠁮󠁧󠁿"},
        {"skin tone", "👍🏽"},
        {"skin tone and joiner", "🧑🏾‍🍳"},
        {"variation selector 16", "❤️"},
        {"keycap", "1️⃣"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(text.CanRender(c.sequence));
        EXPECT_EQ(text.FaceOf(c.sequence, style), platform::sdl::FontFace::Emoji);
        // One glyph: the width of one emoji, not of its parts side by side.
        EXPECT_NEAR(text.Measure(c.sequence, style, 0).x, one, 2.0f);
        EXPECT_GT(OwnColourPixels(*renderer, c.sequence), 100);
    }
    // In a name with letters, in a right-to-left line, and through a wrap.
    EXPECT_NEAR(text.Measure("Fam 👨‍👩‍👧‍👦", style, 0).x, text.Measure("Fam 🤓", style, 0).x, 2.0f);
    EXPECT_NEAR(text.Measure("عائلة 👨‍👩‍👧‍👦", style, 0).x, text.Measure("عائلة 🤓", style, 0).x, 2.0f);
    const platform::sdl::TextLayout& wrapped = text.Layout("👨‍👩‍👧‍👦👨‍👩‍👧‍👦👨‍👩‍👧‍👦", style, one * 1.5f);
    EXPECT_EQ(wrapped.lines.size(), 3u) << "lines break between emoji, never inside one";
}
