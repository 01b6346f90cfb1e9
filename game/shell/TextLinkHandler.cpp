/*
 * Works out where the links of a text are drawn, so that a tap on one can open its address. A
 * click goes from OnPointerClick to FindIntersectingLink, which asks LinkRects for the rectangles
 * of one link after another; LinkRects breaks the text into lines with LayOut and turns the link's
 * character range into pixels. Nothing is cached, so lines and widths are measured anew for each
 * link tested. The line breaking and alignment must agree with what the renderer draws, or the
 * rectangles drift away from the visible words.
 */
#include "TextLinkHandler.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/Text.h"

namespace game::shell {

namespace {

struct CodePoint {
    char32_t value;
    size_t byte;  ///< offset of its first byte
};

/// Code points with their byte offsets; a malformed byte counts as one character of its own.
std::vector<CodePoint> Decode(const std::string& utf8, size_t from, size_t to) {
    std::vector<CodePoint> out;
    size_t i = from;
    while (i < to) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The high bits of the lead byte give the length. For the bytes C3 A9, C3 >> 5 is 6, so
        // the length is 2; the mask 0x1F leaves 3, and (3 << 6) | 0x29 gives 0xE9.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the range is read byte by byte, which keeps the loop
        // below from reading past it.
        if (i + length > to) length = 1;
        char32_t value = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) value = (value << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back({value, i});
        i += length;
    }
    return out;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

/// Han, kana and full-width forms: a line may break before or after any of them.
bool IsBreakAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsRightToLeftLetter(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

/// Letters outside the right-to-left scripts set a paragraph's direction to left-to-right.
bool IsLeftToRightLetter(char32_t c) {
    // The test against 0x80 comes first because std::isalpha is undefined for values that do not
    // fit an unsigned char.
    return (c < 0x80 && std::isalpha(static_cast<int>(c)) != 0) || (c >= 0x00C0 && !IsRightToLeftLetter(c));
}

/// A paragraph takes the direction of its first strong letter, as the renderer's bidi step does.
bool IsRightToLeftParagraph(const std::vector<CodePoint>& text) {
    for (const CodePoint& c : text) {
        if (IsRightToLeftLetter(c.value)) return true;
        if (IsLeftToRightLetter(c.value)) return false;
    }
    return false;
}

platform::IRenderer* Renderer() { return engine::Engine::Exists() ? engine::Engine::Get().Services().renderer : nullptr; }

}  // namespace

void TextLinkHandler::Awake() {
    if (!text) text = GetNode().GetComponent<engine::ui::Text>();
    if (text) text->raycastTarget = true;
}

bool TextLinkHandler::IsWebAddress(const std::string& address) {
    std::string lower;
    for (size_t i = 0; i < address.size() && i < 8; ++i) {
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(address[i]))));
    }
    size_t schemeLength = 0;
    if (lower.rfind("https://", 0) == 0) schemeLength = 8;
    else if (lower.rfind("http://", 0) == 0) schemeLength = 7;
    if (schemeLength == 0 || address.size() <= schemeLength) return false;
    const char hostStart = address[schemeLength];
    if (hostStart == '/' || hostStart == '?' || hostStart == '#') return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

// Returns half-open byte ranges, one per line, without the line feed or trailing spaces. Empty
// text still gives one empty line; an empty result means there is no renderer or no text
// component.
std::vector<TextLinkHandler::Line> TextLinkHandler::LayOut(const std::string& utf8, float maxWidthPx, bool wrap) {
    std::vector<Line> lines;
    platform::IRenderer* renderer = Renderer();
    if (!renderer || !text) return lines;
    platform::TextStyle style = text->DrawStyle();
    style.wrap = false;
    auto width = [&](size_t fromByte, size_t toByte) {
        return toByte > fromByte ? renderer->MeasureText(utf8.substr(fromByte, toByte - fromByte), style, 0).x : 0.0f;
    };

    size_t paragraphStart = 0;
    // Equality is allowed so that text ending in a line feed yields a last empty line: "a" plus a
    // line feed gives the ranges 0-1 and 2-2.
    while (paragraphStart <= utf8.size()) {
        size_t paragraphEnd = utf8.find('\n', paragraphStart);
        if (paragraphEnd == std::string::npos) paragraphEnd = utf8.size();
        const std::vector<CodePoint> chars = Decode(utf8, paragraphStart, paragraphEnd);
        const bool rtl = IsRightToLeftParagraph(chars);
        const size_t n = chars.size();
        auto byteAt = [&](size_t index) { return index < n ? chars[index].byte : paragraphEnd; };
        // Trailing spaces are dropped so that they do not count in the line width used for
        // alignment.
        auto addLine = [&](size_t from, size_t to) {
            while (to > from && IsSpace(chars[to - 1].value)) --to;
            lines.push_back({byteAt(from), byteAt(to), rtl});
        };
        auto canBreakBefore = [&](size_t i) {
            // Spaces stay with the unit before them; this includes 0x3000, which IsBreakAnywhere
            // would also accept.
            if (IsSpace(chars[i].value)) return false;
            return IsSpace(chars[i - 1].value) || IsBreakAnywhere(chars[i - 1].value) || IsBreakAnywhere(chars[i].value);
        };

        if (!wrap || maxWidthPx <= 0 || n == 0) {
            addLine(0, n);
        } else {
            // Greedy: a unit is a word (or one Han or kana character) with the spaces after it; a
            // unit that does not fit moves to a new line, and one wider than the box is cut.
            size_t lineStart = 0;
            bool lineEmpty = true;
            size_t unitStart = 0;
            while (unitStart < n) {
                size_t contentEnd = unitStart + 1;
                while (contentEnd < n && !IsSpace(chars[contentEnd].value) && !canBreakBefore(contentEnd)) ++contentEnd;
                size_t unitEnd = contentEnd;
                while (unitEnd < n && IsSpace(chars[unitEnd].value)) ++unitEnd;
                // Only a paragraph that opens with spaces has a unit starting with one. Its
                // content is taken as empty, so its own width is 0 and it is never cut.
                if (IsSpace(chars[unitStart].value)) contentEnd = unitStart;
                // Spaces after the unit are left out of the measure, so they may hang over the
                // edge without forcing a break.
                if (!lineEmpty && width(byteAt(lineStart), byteAt(contentEnd)) > maxWidthPx) {
                    addLine(lineStart, unitStart);
                    lineStart = unitStart;
                    lineEmpty = true;
                }
                if (lineEmpty && width(byteAt(unitStart), byteAt(contentEnd)) > maxWidthPx) {
                    size_t pieceStart = unitStart;
                    while (true) {
                        // A piece takes at least one character even when that is too wide, so the
                        // cutting always moves on.
                        size_t cut = pieceStart + 1;
                        while (cut < contentEnd && width(byteAt(pieceStart), byteAt(cut + 1)) <= maxWidthPx) ++cut;
                        if (cut >= contentEnd) break;
                        addLine(pieceStart, cut);
                        pieceStart = cut;
                    }
                    // The last piece stays open as the current line, and the next unit may still
                    // join it.
                    lineStart = pieceStart;
                }
                lineEmpty = false;
                unitStart = unitEnd;
            }
            addLine(lineStart, n);
        }
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}

// Gives one rectangle in screen pixels for each line the link touches, with y growing downwards.
// The list is empty for an index out of range, an empty link or missing text.
std::vector<platform::RectF> TextLinkHandler::LinkRects(size_t index) {
    std::vector<platform::RectF> rects;
    platform::IRenderer* renderer = Renderer();
    if (!renderer || !text || index >= links.size() || text->text.empty()) return rects;
    const std::string& utf8 = text->text;
    const platform::RectF box = text->GetNode().ScreenRect();
    platform::TextStyle style = text->DrawStyle();
    const bool wrap = style.wrap;
    style.wrap = false;
    auto width = [&](size_t fromByte, size_t toByte) {
        return toByte > fromByte ? renderer->MeasureText(utf8.substr(fromByte, toByte - fromByte), style, 0).x : 0.0f;
    };

    const std::vector<Line> lines = LayOut(utf8, box.w, wrap);
    if (lines.empty()) return rects;
    float lineHeight = 0.0f;
    for (const Line& line : lines) {
        const std::string sample = line.byteEnd > line.byteBegin ? utf8.substr(line.byteBegin, line.byteEnd - line.byteBegin) : " ";
        lineHeight = std::max(lineHeight, renderer->MeasureText(sample, style, 0).y);
    }
    const float advance = std::max(1.0f, lineHeight * style.lineSpacing);
    // With a line height of 20 and a spacing of 1.5 the advance is 30, so three lines take 30 * 2
    // + 20 = 80; centred in a box 100 high, they start 10 below its top.
    const float blockHeight = advance * static_cast<float>(lines.size() - 1) + lineHeight;
    const float yFactor = style.alignV == platform::TextAlignV::Top ? 0.0f : style.alignV == platform::TextAlignV::Middle ? 0.5f : 1.0f;
    const float xFactor = style.alignH == platform::TextAlignH::Left ? 0.0f : style.alignH == platform::TextAlignH::Center ? 0.5f : 1.0f;
    const float top = box.y + (box.h - blockHeight) * yFactor;

    // The link's characters as bytes of the text.
    const Link& link = links[index];
    const std::vector<CodePoint> chars = Decode(utf8, 0, utf8.size());
    // Link positions count code points, not bytes; a position past the end is clamped to the end
    // of the text.
    const size_t beginByte = link.begin < chars.size() ? chars[link.begin].byte : utf8.size();
    const size_t endByte = link.end < chars.size() ? chars[link.end].byte : utf8.size();
    if (endByte <= beginByte) return rects;

    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const size_t from = std::max(beginByte, line.byteBegin);
        const size_t to = std::min(endByte, line.byteEnd);
        if (to <= from) continue;
        const float lineWidth = width(line.byteBegin, line.byteEnd);
        const float lineLeft = box.x + (box.w - lineWidth) * xFactor;
        float left = width(line.byteBegin, from);
        float right = width(line.byteBegin, to);
        if (line.rightToLeft) {
            // Logical order runs from the right edge of a right-to-left line.
            const float mirroredLeft = lineWidth - right;
            right = lineWidth - left;
            left = mirroredLeft;
        }
        rects.push_back({lineLeft + left, top + advance * static_cast<float>(i), right - left, lineHeight});
    }
    return rects;
}

int TextLinkHandler::FindIntersectingLink(platform::Vec2 worldPosition) {
    // The pointer's y grows upwards and the rectangles' y downwards: at a screen height of 1080, y
    // 1000 becomes 80.
    const platform::Vec2 screen{worldPosition.x, static_cast<float>(engine::Screen::Height()) - worldPosition.y};
    for (size_t i = 0; i < links.size(); ++i) {
        for (const platform::RectF& rect : LinkRects(i)) {
            if (screen.x >= rect.x && screen.x <= rect.x + rect.w && screen.y >= rect.y && screen.y <= rect.y + rect.h) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

void TextLinkHandler::OnPointerClick(const engine::PointerEventData& data) {
    const int index = FindIntersectingLink(data.position);
    if (index < 0) return;
    const std::string& address = links[static_cast<size_t>(index)].id;
    if (!IsWebAddress(address)) {
        engine::Log::Error("A text link that is not a web address was not opened: '" + address + "'");
        return;
    }
    // The engine exists here: a hit needs rectangles, and LinkRects returns none without a
    // renderer.
    platform::IDevice* device = engine::Engine::Get().Services().device;
    if (!device || !device->OpenUrl(address)) engine::Log::Error("Could not open " + address);
}

}  // namespace game::shell
