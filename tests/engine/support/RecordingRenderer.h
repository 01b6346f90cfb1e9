/*
 * Draw calls are appended to one list in paint order, each stamped with the content flip set at
 * that moment. BeginFrame empties the list, so after a frame it holds that frame's drawing alone.
 * Measuring and laying out text share one metric, half the font size per byte and lines of 1.2
 * font sizes, so a test can work out expected positions by hand. Clips are kept as a separate
 * stack and are not noted in the draw calls.
 */
#pragma once
// A renderer for tests: a fixed-size surface that records what was drawn and measures text with a
// simple fixed advance, so layouts can be checked without fonts.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/IRenderer.h"

namespace testsupport {

class RecordingRenderer final : public platform::IRenderer {
public:
    struct DrawCall {
        enum class Kind { Rect, Texture, Text } kind;
        platform::RectF rect;
        platform::Color color;
        std::string text;
        bool greyscale = false;
        bool flipX = false;  ///< the content flip in force when it was drawn
        bool flipY = false;
        // Mirroring on both axes equals a turn by 180 degrees.
        bool HalfTurned() const { return flipX && flipY; }
    };

    RecordingRenderer(int width, int height) : width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Resize(int width, int height) override {
        width_ = width;
        height_ = height;
    }
    void BeginFrame(platform::Color) override { calls.clear(); }
    void EndFrame() override { ++frames; }
    bool WantsAnotherFrame() const override { return wantsAnotherFrame; }
    /// What WantsAnotherFrame answers: a frame drawn below its best quality.
    bool wantsAnotherFrame = false;
    platform::TextureInfo LoadTexture(const std::string& name) override {
        // An empty name or "missing" gives a default TextureInfo, which lets a test play through a
        // texture that is not there.
        if (name.empty() || name == "missing") return {};
        // The id is the length of the name, so "icon" gets 4 and names of equal length share an
        // id. The size is 64 by 32 for all of them.
        return {static_cast<platform::TextureId>(name.size()), 64, 32};
    }
    void FillRect(const platform::RectF& rect, platform::Color color, float) override {
        // The flips are left at their defaults here and filled in by Stamp, which therefore has to
        // follow the push.
        calls.push_back({DrawCall::Kind::Rect, rect, color, {}, false});
        Stamp();
    }
    void DrawTexture(platform::TextureId, const platform::RectF& rect, platform::Color tint, bool greyscale) override {
        calls.push_back({DrawCall::Kind::Texture, rect, tint, {}, greyscale});
        Stamp();
    }
    /// Every character (byte) advances half the font size; lines are 1.2 font sizes high.
    platform::Vec2 MeasureText(const std::string& utf8, const platform::TextStyle& style, float maxWidth) override {
        const float advance = style.sizePx * 0.5f;
        const float lineHeight = style.sizePx * 1.2f;
        float width = static_cast<float>(utf8.size()) * advance;
        int lines = 1;
        if (style.wrap && maxWidth > 0 && width > maxWidth) {
            // An estimate from the width alone, without looking for spaces: 25 bytes at size 20
            // are 250 wide, and with a maxWidth of 100 that gives 2 + 1 = 3 lines.
            lines = static_cast<int>(width / maxWidth) + 1;
            width = maxWidth;
        }
        return {width, lineHeight * static_cast<float>(lines)};
    }
    void DrawText(const std::string& utf8, const platform::TextStyle&, const platform::RectF& box,
                  platform::Color color) override {
        calls.push_back({DrawCall::Kind::Text, box, color, utf8, false});
        Stamp();
    }
    void SetContentFlip(bool horizontal, bool vertical) override {
        flipX_ = horizontal;
        flipY_ = vertical;
    }
    /// Lines as a simple typesetter would break them with the same advance: at line breaks, and
    /// greedily at spaces when wrapping (a word longer than a line is cut by bytes). A paragraph
    /// whose first letter is Arabic or Hebrew runs right to left. Characters are code points.
    std::vector<platform::TextLineBox> LayOutText(const std::string& utf8, const platform::TextStyle& style,
                                                  const platform::RectF& box) override {
        const float advance = style.sizePx * 0.5f;
        const float lineHeight = style.sizePx * 1.2f;
        // Bytes that fit on a line. The 0.001 keeps a quotient such as 9.9999 from being cut down
        // to 9, the minimum of 1 makes sure that wrapping advances in a very narrow box, and
        // SIZE_MAX switches the wrapping loop off.
        const size_t perLine =
            style.wrap && box.w > 0 ? std::max<size_t>(1, static_cast<size_t>(box.w / advance + 0.001f)) : SIZE_MAX;
        struct Range {
            size_t begin, end;
            bool rtl;
        };
        std::vector<Range> ranges;
        // The <= gives empty text one empty line, and "a\n" a second, empty one at byte 2. After
        // the last paragraph start is size + 1, which ends the loop.
        for (size_t start = 0; start <= utf8.size();) {
            size_t end = utf8.find('\n', start);
            if (end == std::string::npos) end = utf8.size();
            bool rtl = false;
            // Digits, spaces and punctuation are passed over until an ASCII letter or one of the
            // listed lead bytes decides the direction. With neither, the paragraph stays left to
            // right.
            for (size_t i = start; i < end; ++i) {
                const auto lead = static_cast<unsigned char>(utf8[i]);
                if (lead < 0x80 && std::isalpha(lead)) break;
                if (lead == 0xD7 || lead == 0xD8 || lead == 0xD9 || lead == 0xDA || lead == 0xDB) {
                    rtl = true;
                    break;
                }
            }
            size_t lineStart = start;
            while (end - lineStart > perLine) {
                // The search starts one byte past a full line, so a space right after the last
                // fitting word counts. With perLine 3, "aaa bbb" is cut after the space into bytes
                // 0 to 4 and 4 to 7. A space at or before lineStart would bring no progress, so
                // then the cut is made at perLine.
                size_t cut = utf8.rfind(' ', lineStart + perLine);
                cut = cut == std::string::npos || cut <= lineStart ? lineStart + perLine : cut + 1;
                ranges.push_back({lineStart, cut, rtl});
                lineStart = cut;
            }
            ranges.push_back({lineStart, end, rtl});
            start = end + 1;
        }
        std::vector<platform::TextLineBox> lines;
        const float blockHeight = lineHeight * static_cast<float>(ranges.size());
        // The share of the free height that goes above the block: with a box 100 high and two
        // lines of 24, Middle puts 0.5 * 52 = 26 above. xFactor does the same for the width of
        // each line.
        const float yFactor = style.alignV == platform::TextAlignV::Top ? 0.0f
                              : style.alignV == platform::TextAlignV::Middle ? 0.5f
                                                                             : 1.0f;
        const float xFactor = style.alignH == platform::TextAlignH::Left ? 0.0f
                              : style.alignH == platform::TextAlignH::Center ? 0.5f
                                                                             : 1.0f;
        for (size_t i = 0; i < ranges.size(); ++i) {
            platform::TextLineBox line;
            line.byteBegin = ranges[i].begin;
            line.byteEnd = ranges[i].end;
            while (line.byteEnd > line.byteBegin && utf8[line.byteEnd - 1] == ' ') --line.byteEnd;
            line.rightToLeft = ranges[i].rtl;
            // Taken after the trailing spaces are dropped, so they do not shift centred or
            // right-aligned lines.
            const float width = static_cast<float>(line.byteEnd - line.byteBegin) * advance;
            line.rect = {box.x + (box.w - width) * xFactor,
                         box.y + (box.h - blockHeight) * yFactor + lineHeight * static_cast<float>(i), width, lineHeight};
            for (size_t b = line.byteBegin; b < line.byteEnd;) {
                // Takes in the continuation bytes (10xxxxxx), so a cluster here is one code point.
                // Its width still goes by bytes: a two-byte letter is a whole font size wide.
                size_t next = b + 1;
                while (next < line.byteEnd && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80) ++next;
                const float from = static_cast<float>(b - line.byteBegin) * advance;
                // Right to left, offsets are measured from the right edge. With an advance of 10
                // and two two-byte letters the line is 40 wide: the first letter gets x = 40 - 20
                // = 20, the second 0.
                const float x = line.rightToLeft ? width - static_cast<float>(next - line.byteBegin) * advance : from;
                line.clusters.push_back({b, next, line.rect.x + x, static_cast<float>(next - b) * advance});
                b = next;
            }
            // Mirroring left the clusters running from right to left; reversed, they go from left
            // to right on the screen like those of other lines.
            if (line.rightToLeft) std::reverse(line.clusters.begin(), line.clusters.end());
            lines.push_back(std::move(line));
        }
        return lines;
    }
    void PushClip(const platform::RectF& rect) override { clips.push_back(rect); }
    void PopClip() override {
        // A pop without a matching push is ignored, as pop_back on an empty vector is undefined.
        if (!clips.empty()) clips.pop_back();
    }
    bool SaveScreenshot(const std::string&) override { return false; }

    std::vector<DrawCall> calls;
    // Holds the clips open right now, so it is empty again once pushes and pops balance.
    std::vector<platform::RectF> clips;
    int frames = 0;

private:
    void Stamp() {
        // Needs the draw call to be in the list already, since it changes the last entry.
        calls.back().flipX = flipX_;
        calls.back().flipY = flipY_;
    }

    bool flipX_ = false;
    bool flipY_ = false;
    int width_;
    int height_;
};

}  // namespace testsupport
