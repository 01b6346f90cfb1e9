/*
 * Checks how text is measured, broken into lines, split into runs by direction and font face,
 * cached, and finally drawn. The fixture's SdlText is built from the packaged fonts with a null
 * second argument, and its tests look only at layouts and sizes. The last two tests go through an
 * offscreen SdlRenderer instead: they draw between BeginFrame and EndFrame, read the frame back
 * and search its pixels for ink. Expected widths are mostly ranges or ratios, because exact values
 * depend on the fonts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlText.h"
#include "engine/Utf8.h"
#include "tests/platform/sdl/SdlTestSupport.h"

using platform::Color;
using platform::FontScript;
using platform::TextAlignH;
using platform::TextAlignV;
using platform::TextStyle;
using platform::sdl::FontFace;
using platform::sdl::SdlText;
using platform::sdl::TextLayout;

namespace {

class SdlTextTest : public testing::Test {
protected:
    static TextStyle Style(float sizePx = 24.0f) {
        TextStyle style;
        style.sizePx = sizePx;
        return style;
    }
    std::string FontDir() const { return (std::filesystem::path(sdltest::AssetDir()) / "fonts").string(); }

    sdltest::RecordingLog log;
    // Declared after log because it is given log's address: members are built in this order and
    // destroyed in reverse, so the log outlives the text object.
    SdlText text{FontDir(), nullptr, &log};
};

// Joins the runs in stored order, which is left to right on screen, so a line of mixed direction
// may not read as it was typed. Decoding to code points lets callers test whole characters instead
// of UTF-8 bytes.
std::u32string LineText(const platform::sdl::TextLine& line) {
    std::u32string out;
    for (const auto& run : line.runs) out += engine::utf8::Decode(run.utf8);
    return out;
}

}  // namespace

TEST_F(SdlTextTest, PackagedFontsAreFoundAndAMissingOneIsReported) {
    for (bool bold : {false, true}) {
        TextStyle style = Style();
        style.bold = bold;
        for (const char* sample : {"Word", "كلمة", "你好", "こんにちは", "안녕"}) EXPECT_GT(text.Measure(sample, style, 0).x, 0);
    }
    EXPECT_EQ(log.Count("font missing"), 0) << "fonts expected in " << FontDir();

    sdltest::TempDir empty;
    sdltest::RecordingLog emptyLog;
    SdlText bare(empty.Path().string(), nullptr, &emptyLog);
    EXPECT_EQ(emptyLog.Count("font missing"), 0);  // nothing asked for yet
    bare.Measure("Word", Style(), 0.0f);
    // A different string needs a layout of its own, so the missing font is met a second time; the
    // count of 1 below shows that it is reported once, not once per text.
    bare.Measure("Word again", Style(), 0.0f);
    EXPECT_EQ(emptyLog.Count("NotoSans-Regular.ttf"), 1);
}

TEST_F(SdlTextTest, MeasureGrowsWithTextAndWrappingMakesItTaller) {
    const auto one = text.Measure("Tobrelin", Style(), 0.0f);
    const auto two = text.Measure("Tobrelin Tobrelin", Style(), 0.0f);
    EXPECT_GT(one.x, 0.0f);
    // Two words and a space should come out a little over twice as wide. The factor 1.8 leaves
    // room for rounding and still fails if a word is lost.
    EXPECT_GT(two.x, one.x * 1.8f);
    EXPECT_EQ(two.y, one.y);

    const std::string sentence = "Hold the phone to your forehead and let your friends describe the word";
    // A width of 0 means no limit, so the sentence stays on one line and gives the height that the
    // wrapped result is compared with.
    const auto single = text.Measure(sentence, Style(), 0.0f);
    const auto wrapped = text.Measure(sentence, Style(), 200.0f);
    EXPECT_GT(single.x, 200.0f);
    EXPECT_LE(wrapped.x, 200.0f);
    EXPECT_GE(wrapped.y, single.y * 3);

    TextStyle noWrap = Style();
    noWrap.wrap = false;
    // With wrap off the 200 px limit has no effect on the height, although the sentence is wider
    // than that.
    EXPECT_EQ(text.Measure(sentence, noWrap, 200.0f).y, single.y);
    EXPECT_GT(text.Measure("Tobrelin", Style(48.0f), 0.0f).x, one.x * 1.8f);
}

TEST_F(SdlTextTest, LineBreaksAndLineSpacing) {
    struct Case {
        const char* text;
        size_t lines;
    };
    // A break opens a new line even when nothing follows it: "a\n" has two lines and "\n\n" has
    // three. "\r\n" counts as one break, and empty text has no lines at all.
    for (const Case& c : {Case{"", 0}, Case{"a", 1}, Case{"a\nb", 2}, Case{"a\n", 2}, Case{"\n\n", 3},
                          Case{"a\r\nb", 2}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text.Layout(c.text, Style(), 0.0f).lines.size(), c.lines);
    }
    EXPECT_EQ(text.Measure("", Style(), 100.0f).y, 0.0f);
    const TextLayout& single = text.Layout("a", Style(), 0.0f);
    // Two lines take one advance plus one line height, not two advances: the advance is the step
    // from line to line, and the last line has no successor.
    EXPECT_EQ(text.Layout("a\nb", Style(), 0.0f).heightPx, single.lineAdvancePx + single.lineHeightPx);

    TextStyle spaced = Style();
    spaced.lineSpacing = 2.0f;
    EXPECT_EQ(text.Measure("a", spaced, 0.0f).y, text.Measure("a", Style(), 0.0f).y);
    // If the advance equals the line height, doubling it takes two lines from 2 heights to 3, a
    // ratio of 1.5, so 1.4 leaves a small margin. A single line has no advance to stretch, hence
    // the equality above.
    EXPECT_GT(text.Measure("a\nb", spaced, 0.0f).y, text.Measure("a\nb", Style(), 0.0f).y * 1.4f);
}

TEST_F(SdlTextTest, EverySampleOfTheEightLanguagesCanRender) {
    for (const char* sample : {"English", "Tiếng Việt", "你好世界", "こんにちは", "안녕하세요", "مرحبا بالعالم",
                               "Élève", "Größe", "Đoán từ: ắ ằ ẳ ẵ ặ ế ề ể ễ ệ ố ồ ổ ỗ ộ ớ ờ ở ỡ ợ ứ ừ ử ữ ự ỹ"}) {
        SCOPED_TRACE(sample);
        EXPECT_TRUE(text.CanRender(sample));
    }
    // One uncovered character between two ordinary letters is enough to refuse the whole string.
    EXPECT_FALSE(text.CanRender("a\U0010FFFDb"));  // private use: no font has it
    EXPECT_TRUE(text.CanRender("ok\u200D\uFE0F\n"));   // joiners, selectors and breaks draw nothing
}

TEST_F(SdlTextTest, ArabicLettersJoin) {
    // Joined (shaped) letters are narrower than the same letters standing alone in isolated forms.
    const std::u32string word = U"مرحبا";
    const TextStyle style = Style(40.0f);
    float isolated = 0.0f;
    // Measuring one code point per call leaves a letter without neighbours to join to, which gives
    // the isolated width.
    for (char32_t letter : word) isolated += text.Measure(engine::utf8::Encode(std::u32string(1, letter)), style, 0).x;
    const float joined = text.Measure(engine::utf8::Encode(word), style, 0.0f).x;
    EXPECT_LT(joined, isolated * 0.9f);
}

TEST_F(SdlTextTest, RightToLeftParagraphsAreOrderedVisually) {
    // Arabic first: a right-to-left paragraph, so the English word ends up on the left.
    const TextLayout& arabic = text.Layout("مرحبا English", Style(), 0.0f);
    ASSERT_EQ(arabic.lines.size(), 1u);
    const auto& rtlRuns = arabic.lines[0].runs;
    // The check on the first run below shows that the space is not part of the English run. It may
    // sit in the Arabic run or in one of its own, so the count is a minimum and only the two ends
    // are examined.
    ASSERT_GE(rtlRuns.size(), 2u);
    EXPECT_TRUE(arabic.lines[0].rightToLeft);
    EXPECT_EQ(rtlRuns.front().utf8, "English");
    EXPECT_EQ(rtlRuns.front().face, FontFace::Latin);
    EXPECT_FALSE(rtlRuns.front().rightToLeft);
    EXPECT_EQ(rtlRuns.back().face, FontFace::Arabic);
    EXPECT_TRUE(rtlRuns.back().rightToLeft);
    EXPECT_STREQ(rtlRuns.back().script, "Arab");

    // English first: left to right, the Arabic word sits between the two English ones.
    const TextLayout& english = text.Layout("Hello مرحبا world", Style(), 0.0f);
    ASSERT_EQ(english.lines.size(), 1u);
    const auto& ltrRuns = english.lines[0].runs;
    EXPECT_FALSE(english.lines[0].rightToLeft);
    ASSERT_EQ(ltrRuns.size(), 3u);
    EXPECT_EQ(ltrRuns[0].face, FontFace::Latin);
    EXPECT_EQ(ltrRuns[1].face, FontFace::Arabic);
    EXPECT_EQ(ltrRuns[2].utf8, " world");  // the space after the Arabic word joins the English run
    // Runs must abut exactly: a gap or an overlap would show as a shift between words.
    for (size_t i = 1; i < ltrRuns.size(); ++i) EXPECT_EQ(ltrRuns[i].xPx, ltrRuns[i - 1].xPx + ltrRuns[i - 1].widthPx);

    // Wrapped right-to-left text: the first words in reading order are on the first line.
    const TextLayout& wrapped = text.Layout("واحد اثنان ثلاثة أربعة خمسة ستة سبعة", Style(), 120.0f);
    ASSERT_GT(wrapped.lines.size(), 1u);
    // Only the first and last words are looked for, since the breaks between them depend on glyph
    // widths.
    EXPECT_NE(LineText(wrapped.lines.front()).find(U"واحد"), std::u32string::npos);
    EXPECT_NE(LineText(wrapped.lines.back()).find(U"سبعة"), std::u32string::npos);
    for (const auto& line : wrapped.lines) EXPECT_TRUE(line.rightToLeft);
}

TEST_F(SdlTextTest, CjkFaceFollowsTheScriptOrTheCharacters) {
    struct Case {
        const char* text;
        FontScript script;
        FontFace face;
    };
    // With Auto the characters decide: Hangul gives the Korean face, kana the Japanese one, and
    // Han characters alone the Chinese one. A named script overrides that, even for Latin letters,
    // as "Größe" with Japanese shows.
    for (const Case& c : {Case{"안녕하세요", FontScript::Auto, FontFace::CjkKorean},
                          Case{"こんにちは", FontScript::Auto, FontFace::CjkJapanese},
                          Case{"漢字とかな", FontScript::Auto, FontFace::CjkJapanese},
                          Case{"你好世界", FontScript::Auto, FontFace::CjkChinese},
                          Case{"你好世界", FontScript::Japanese, FontFace::CjkJapanese},
                          Case{"你好世界", FontScript::Korean, FontFace::CjkKorean},
                          Case{"漢字", FontScript::ChineseSimplified, FontFace::CjkChinese},
                          Case{"Hello", FontScript::Auto, FontFace::Latin},
                          Case{"Größe", FontScript::Japanese, FontFace::CjkJapanese}}) {
        SCOPED_TRACE(c.text);
        TextStyle style = Style();
        style.script = c.script;
        const TextLayout& layout = text.Layout(c.text, style, 0.0f);
        ASSERT_EQ(layout.lines.size(), 1u);
        ASSERT_FALSE(layout.lines[0].runs.empty());
        // The first run is the telling one for "漢字とかな": it begins with Han characters, so a
        // Japanese face there means that the kana further on influenced the choice.
        EXPECT_EQ(layout.lines[0].runs[0].face, c.face);
    }
}

TEST_F(SdlTextTest, CjkBreaksBetweenCharactersButNotBeforeClosingMarks) {
    const std::string sentence = "你好世界。我们一起玩吧，好不好？";
    const std::u32string closers = U"。，？";
    // The sentence has 16 characters. At about 24 px each that is some 384 px, so even the widest
    // limit of 260 forces a break. Steps of 7 move the break across different characters, the
    // punctuation included.
    for (int width = 50; width <= 260; width += 7) {  // from two characters up
        SCOPED_TRACE(width);
        const TextLayout& layout = text.Layout(sentence, Style(), static_cast<float>(width));
        EXPECT_GT(layout.lines.size(), 1u);
        std::u32string joined;
        for (const auto& line : layout.lines) {
            const std::u32string content = LineText(line);
            ASSERT_FALSE(content.empty());
            // When a closing mark would not fit, an earlier character has to move down with it, so
            // that the mark does not start the new line.
            EXPECT_EQ(closers.find(content.front()), std::u32string::npos);
            EXPECT_LE(line.widthPx, width);
            joined += content;
        }
        EXPECT_EQ(engine::utf8::Encode(joined), sentence);  // nothing lost or doubled
    }
}

TEST_F(SdlTextTest, WordWiderThanTheBoxIsCutBetweenLetters) {
    const TextLayout& layout = text.Layout("Supercalifragilisticexpialidocious", Style(), 100.0f);
    EXPECT_GT(layout.lines.size(), 2u);
    std::u32string joined;
    for (const auto& line : layout.lines) {
        // The word offers no ordinary place to break, so the limit can be met only by cutting
        // between letters. Joining the pieces afterwards also shows that no hyphen was added.
        EXPECT_LE(line.widthPx, 100);
        joined += LineText(line);
    }
    EXPECT_EQ(engine::utf8::Encode(joined), "Supercalifragilisticexpialidocious");
}

TEST_F(SdlTextTest, UnusedLayoutsAreEvictedAfterAboutTwoSeconds) {
    text.Measure("forgotten", Style(), 0.0f);
    // "forgotten" is used once, before the first frame ends, while "in use" is asked for in each
    // frame. After exactly EVICT_AFTER_FRAMES frame ends both are still cached; the next EndFrame
    // is the one that drops the unused layout.
    for (uint64_t frame = 0; frame < SdlText::EVICT_AFTER_FRAMES; ++frame) {
        text.Measure("in use", Style(), 0.0f);
        text.EndFrame();
    }
    EXPECT_EQ(text.CachedLayoutCount(), 2u);
    text.Measure("in use", Style(), 0.0f);
    text.EndFrame();
    EXPECT_EQ(text.CachedLayoutCount(), 1u);
    EXPECT_EQ(text.Layout("in use", Style(), 0.0f).lines.size(), 1u);
    EXPECT_EQ(text.CachedLayoutCount(), 1u);  // the survivor was the one in use
}

namespace {

/// Columns of the box that hold ink (dark pixels on the white background).
std::pair<int, int> InkColumns(const sdltest::Pixels& frame) {
    // A frame without ink returns {Width(), -1}. In the test below that left edge of 240 exceeds
    // each maxLeft, so a blank frame fails.
    int left = frame.Width(), right = -1;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            if (frame.At(x, y).r < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

}  // namespace

TEST(SdlTextDraw, AlignmentPlacesTextInTheBox) {
    auto renderer = platform::sdl::SdlRenderer::CreateOffscreen(240, 80, sdltest::AssetDir());
    ASSERT_NE(renderer, nullptr);
    struct Case {
        const char* text;
        TextAlignH align;
        int minLeft, maxLeft, minRight, maxRight;
    };
    // Left and Right name sides of the box, not the start and end of reading: Arabic set Left
    // begins within columns 0 to 5. The ranges for Center mirror each other about column 120,
    // since 240 - 60 = 180 and 240 - 115 = 125.
    for (const Case& c : {Case{"مرحبا", TextAlignH::Right, 120, 235, 225, 239},
                          Case{"مرحبا", TextAlignH::Left, 0, 5, 20, 120},
                          Case{"Größe", TextAlignH::Center, 60, 115, 125, 180}}) {
        SCOPED_TRACE(c.text);
        TextStyle style;
        style.sizePx = 32.0f;
        style.alignH = c.align;
        style.alignV = TextAlignV::Bottom;
        renderer->BeginFrame(Color::White());
        renderer->DrawText(c.text, style, {0, 0, 240, 80}, Color::Black());
        renderer->EndFrame();
        const sdltest::Pixels frame(renderer->ReadLastFrame());
        ASSERT_TRUE(frame.Valid());
        const auto [left, right] = InkColumns(frame);
        EXPECT_GE(left, c.minLeft);
        EXPECT_LE(left, c.maxLeft);
        EXPECT_GE(right, c.minRight);
        EXPECT_LE(right, c.maxRight);
        // Bottom alignment: ink in the lower half, and the text colour reaches full black.
        int darkest = 255, topInk = frame.Height();
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                const int r = frame.At(x, y).r;
                darkest = std::min(darkest, r);
                if (r < 128) topInk = std::min(topInk, y);
            }
        }
        EXPECT_LT(darkest, 20);
        // Row 0 is the top, so a high value means low-lying ink. The search starts at Height(),
        // but a blank frame has already failed on darkest, which would stay 255.
        EXPECT_GT(topInk, 30);
    }
}

TEST(SdlTextLayOut, LinesAndCharactersAreWhereDrawPutsTheirInk) {
    auto renderer = platform::sdl::SdlRenderer::CreateOffscreen(600, 300, sdltest::AssetDir());
    ASSERT_TRUE(renderer);
    TextStyle style;
    style.sizePx = 40.0f;
    style.alignH = TextAlignH::Center;
    // A no-break space glues "10 km", so the line breaks before "10"; the emoji is one character.
    const std::string text = "Run 10\u00A0km ok \U0001F3C3\U0001F3FD";
    TextStyle oneLine = style;
    oneLine.wrap = false;
    // The box is 10 px wider than "Run 10", so those words would fit on one line. A break before
    // "10" can therefore come only from the no-break space tying it to "km".
    const platform::RectF box{50, 40, renderer->MeasureText("Run 10", oneLine, 0).x + 10, 220};
    const auto lines = renderer->LayOutText(text, style, box);
    ASSERT_EQ(lines.size(), 3u);
    // byteBegin and byteEnd are offsets into the whole UTF-8 string, the end exclusive. The space
    // at a break belongs to neither line, so the first line is "Run" without a trailing space.
    const auto lineText = [&](size_t i) { return text.substr(lines[i].byteBegin, lines[i].byteEnd - lines[i].byteBegin); };
    EXPECT_EQ(lineText(0), "Run");
    EXPECT_EQ(lineText(1), "10\u00A0km");
    EXPECT_EQ(lineText(2), "ok \U0001F3C3\U0001F3FD");
    // The four are "o", "k", the space and the runner, whose two code points count together.
    EXPECT_EQ(lines[2].clusters.size(), 4u) << "the runner with a skin tone is one character";
    EXPECT_EQ(lines[2].clusters.back().byteEnd, text.size());
    for (const auto& line : lines) {
        for (size_t i = 1; i < line.clusters.size(); ++i) {
            // Neighbouring clusters must meet, give or take 1.5 px. Comparing by index works
            // because this text runs left to right.
            EXPECT_NEAR(line.clusters[i].x, line.clusters[i - 1].x + line.clusters[i - 1].width, 1.5f);
        }
    }

    renderer->BeginFrame(Color::Black());
    renderer->DrawText(text, style, box, Color::White());
    renderer->EndFrame();
    sdltest::Pixels pixels(renderer->ReadLastFrame());
    int inside = 0, outside = 0;
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) {
            // The text is white on black here, so ink is what is bright, the reverse of
            // InkColumns.
            if (pixels.At(x, y).g < 128) continue;
            bool in = false;
            for (const auto& line : lines) {
                const platform::RectF& r = line.rect;
                // Accents and descenders may reach a little past the line box.
                in = in || (x >= r.x - 2 && x <= r.x + r.w + 2 && y >= r.y - 6 && y <= r.y + r.h + 6);
            }
            (in ? inside : outside) += 1;
        }
    }
    // Keeps a blank frame from passing, since it would have no ink outside the rectangles either.
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
}
