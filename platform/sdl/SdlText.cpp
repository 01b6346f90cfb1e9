#include "platform/sdl/SdlText.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <utility>

#include "engine/Utf8.h"
#include "platform/sdl/SdlLog.h"
#include "platform/sdl/Unicode.h"

namespace platform::sdl {
namespace utf8 = engine::utf8;
namespace {

int PixelSize(const TextStyle& style) { return std::clamp(static_cast<int>(std::lround(style.sizePx)), 1, 1024); }

/// The text as it is laid out (carriage returns dropped, tabs as spaces), and where each of its
/// characters starts in the UTF-8 bytes (one entry more, for the end).
std::u32string Prepare(std::string_view text, std::vector<size_t>* byteOffsets) {
    std::u32string out;
    out.reserve(text.size());
    if (byteOffsets) byteOffsets->clear();
    for (size_t i = 0; i < text.size();) {
        const utf8::CodePoint c = utf8::DecodeAt(text, i);
        if (c.value != U'\r') {
            out.push_back(c.value == U'\t' ? U' ' : c.value);
            if (byteOffsets) byteOffsets->push_back(i);
        }
        i += c.length;
    }
    if (byteOffsets) byteOffsets->push_back(text.size());
    return out;
}

FontFace AutoCjkFace(std::u32string_view text) {
    bool kana = false;
    for (char32_t c : text) {
        if (IsHangul(c)) return FontFace::CjkKorean;
        kana = kana || IsKana(c);
    }
    return kana ? FontFace::CjkJapanese : FontFace::CjkChinese;
}

/// The order in which fonts are asked for a glyph; the style's script (or the text) picks the first.
std::vector<FontFace> FallbackChain(FontScript script, std::u32string_view text) {
    FontFace cjk = AutoCjkFace(text);
    if (script == FontScript::Japanese) cjk = FontFace::CjkJapanese;
    if (script == FontScript::Korean) cjk = FontFace::CjkKorean;
    if (script == FontScript::ChineseSimplified) cjk = FontFace::CjkChinese;
    const bool cjkScript = script == FontScript::Japanese || script == FontScript::Korean ||
                           script == FontScript::ChineseSimplified;
    // In Chinese, Japanese or Korean text the CJK face also takes quotes, dots and ellipses, which it
    // draws at the width that writing expects.
    const bool cjkFirst =
        cjkScript || (script == FontScript::Auto && std::any_of(text.begin(), text.end(), [](char32_t c) {
                          return IsCjk(c);
                      }));
    std::vector<FontFace> chain;
    if (script == FontScript::Arabic) {
        chain = {FontFace::Arabic, FontFace::Latin, cjk};
    } else if (cjkFirst) {
        chain = {cjk, FontFace::Latin, FontFace::Arabic};
    } else {
        chain = {FontFace::Latin, FontFace::Arabic, cjk};
    }
    // Symbols in text style come before the emoji fonts: a plain ☺ or ✈ stays a text symbol, and
    // only emoji (see IsEmojiCluster) go to the colour font first.
    chain.insert(chain.end(), {FontFace::Symbols, FontFace::Symbols2, FontFace::DejaVu, FontFace::EmojiText,
                               FontFace::Emoji});
    return chain;
}

bool IsEmojiFace(FontFace face) { return face == FontFace::Emoji || face == FontFace::EmojiText; }

void PrepareFont(TTF_Font* font, bool rightToLeft, const char* script) {
    // Fonts are shared by runs of both directions, so direction and script are set before every use.
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, script);
}

/// Controls, zero-width and bidi format characters and variation selectors: nothing to draw.
bool IsInvisible(char32_t c) {
    return c < 0x20 || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

/// A channel value in [0, 255] rounded to a byte (the pixel loops below run per pixel, where
/// std::lround costs more than the arithmetic around it).
Uint32 ToByte(float v) { return static_cast<Uint32>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

/// A surface resampled to width x height with premultiplied alpha: an area average when
/// shrinking, linear when growing. Colour emoji come as bitmaps of one size and are drawn at any.
SurfacePtr Resample(SDL_Surface* source, int width, int height) {
    SurfacePtr argb(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return nullptr;
    const int srcW = argb->w, srcH = argb->h;
    struct Tap {
        int index;
        float weight;
    };
    // Per output pixel of one axis: the source pixels under its footprint and their weights.
    const auto axis = [](int srcLength, int dstLength) {
        std::vector<std::vector<Tap>> taps(static_cast<size_t>(dstLength));
        const float ratio = static_cast<float>(srcLength) / static_cast<float>(dstLength);
        const float half = 0.5f * std::max(1.0f, ratio);
        for (int o = 0; o < dstLength; ++o) {
            const float centre = (static_cast<float>(o) + 0.5f) * ratio;
            const float lo = centre - half, hi = centre + half;
            float total = 0.0f;
            for (int i = static_cast<int>(std::floor(lo)); i < static_cast<int>(std::ceil(hi)); ++i) {
                const float overlap = std::min(hi, static_cast<float>(i + 1)) - std::max(lo, static_cast<float>(i));
                if (overlap <= 0.0f) continue;
                total += overlap;
                if (i >= 0 && i < srcLength) taps[static_cast<size_t>(o)].push_back({i, overlap});
            }
            for (Tap& tap : taps[static_cast<size_t>(o)]) tap.weight /= total;  // outside counts as clear
        }
        return taps;
    };
    const auto columns = axis(srcW, width);
    const auto rows = axis(srcH, height);

    // Premultiplied source, then a horizontal and a vertical pass.
    std::vector<float> premultiplied(static_cast<size_t>(srcW) * static_cast<size_t>(srcH) * 4);
    for (int y = 0; y < srcH; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < srcW; ++x) {
            const Uint32 p = row[x];
            const float a = static_cast<float>(p >> 24) / 255.0f;
            float* out = &premultiplied[(static_cast<size_t>(y) * static_cast<size_t>(srcW) + static_cast<size_t>(x)) * 4];
            out[0] = static_cast<float>((p >> 16) & 0xFF) * a;
            out[1] = static_cast<float>((p >> 8) & 0xFF) * a;
            out[2] = static_cast<float>(p & 0xFF) * a;
            out[3] = a;
        }
    }
    argb.reset();
    std::vector<float> across(static_cast<size_t>(width) * static_cast<size_t>(srcH) * 4, 0.0f);
    for (int y = 0; y < srcH; ++y) {
        for (int x = 0; x < width; ++x) {
            float* out = &across[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            for (const Tap& tap : columns[static_cast<size_t>(x)]) {
                const float* in =
                    &premultiplied[(static_cast<size_t>(y) * static_cast<size_t>(srcW) + static_cast<size_t>(tap.index)) * 4];
                for (int k = 0; k < 4; ++k) out[k] += in[k] * tap.weight;
            }
        }
    }
    SurfacePtr result(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!result) return nullptr;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(result->pixels) + y * result->pitch);
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (const Tap& tap : rows[static_cast<size_t>(y)]) {
                const float* in =
                    &across[(static_cast<size_t>(tap.index) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
                for (int k = 0; k < 4; ++k) sum[k] += in[k] * tap.weight;
            }
            const float a = std::clamp(sum[3], 0.0f, 1.0f);
            const auto channel = [a](float v) { return a > 0.0f ? ToByte(v / a) : 0u; };
            row[x] = (ToByte(a * 255.0f) << 24) | (channel(sum[0]) << 16) | (channel(sum[1]) << 8) | channel(sum[2]);
        }
    }
    return result;
}

/// Composites src over dst at (x, y), both ARGB8888 with straight alpha, without the darkened edges
/// that blending onto a clear surface gives.
void BlendOver(SDL_Surface* src, SDL_Surface* dst, int x0, int y0) {
    for (int y = 0; y < src->h; ++y) {
        const int dy = y0 + y;
        if (dy < 0 || dy >= dst->h) continue;
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            const int dx = x0 + x;
            if (dx < 0 || dx >= dst->w) continue;
            const Uint32 s = in[x], d = out[dx];
            const float sa = static_cast<float>(s >> 24) / 255.0f, da = static_cast<float>(d >> 24) / 255.0f;
            const float a = sa + da * (1.0f - sa);
            if (a <= 0.0f) continue;
            if (sa <= 0.0f) continue;
            Uint32 pixel = ToByte(a * 255.0f) << 24;
            for (int shift : {16, 8, 0}) {
                const float sc = static_cast<float>((s >> shift) & 0xFF), dc = static_cast<float>((d >> shift) & 0xFF);
                pixel |= ToByte((sc * sa + dc * da * (1.0f - sa)) / a) << shift;
            }
            out[dx] = pixel;
        }
    }
}

/// One paragraph (text between explicit line breaks) with its fonts and bidi levels per character.
class Paragraph {
public:
    Paragraph(SdlFonts& fonts, std::u32string text, size_t offset, const std::vector<FontFace>& chain, bool bold,
              int sizePx)
        : fonts_(fonts), text_(std::move(text)), offset_(offset), bold_(bold), sizePx_(sizePx) {
        clusterStart_.assign(text_.size() + 1, false);
        emojiCluster_.assign(text_.size(), false);
        for (size_t i = 0; i < text_.size();) {
            const size_t next = utf8::NextGraphemeBoundary(std::u32string_view(text_), i);
            clusterStart_[i] = true;
            const bool emoji = utf8::IsEmojiCluster(std::u32string_view(text_).substr(i, next - i));
            std::fill(emojiCluster_.begin() + static_cast<long>(i), emojiCluster_.begin() + static_cast<long>(next), emoji);
            i = next;
        }
        clusterStart_[text_.size()] = true;
        ResolveLevels();
        AssignFonts(chain);
    }

    /// Ranges [start, end) of the wrapped lines, in logical order.
    std::vector<std::pair<size_t, size_t>> BreakLines(int maxWidthPx, bool breakWords) {
        const size_t n = text_.size();
        if (maxWidthPx <= 0 || n == 0) return {{0, n}};
        std::vector<std::pair<size_t, size_t>> lines;
        size_t lineStart = 0;
        int lineWidth = 0;
        bool lineEmpty = true;
        size_t unitStart = 0;
        while (unitStart < n) {
            size_t contentEnd = NextCluster(unitStart);
            while (contentEnd < n && !IsSpace(text_[contentEnd]) && !CanBreakBefore(contentEnd)) {
                contentEnd = NextCluster(contentEnd);
            }
            size_t unitEnd = contentEnd;
            while (unitEnd < n && IsSpace(text_[unitEnd])) ++unitEnd;
            if (IsSpace(text_[unitStart])) contentEnd = unitStart;  // leading spaces of the paragraph
            const int contentWidth = MeasureRange(unitStart, contentEnd);

            if (!lineEmpty && lineWidth + contentWidth > maxWidthPx) {
                lines.emplace_back(lineStart, unitStart);
                lineStart = unitStart;
                lineWidth = 0;
                lineEmpty = true;
            }
            if (breakWords && lineEmpty && contentWidth > maxWidthPx) {
                // A word wider than the box: cut it between characters so nothing runs past the edge.
                size_t pieceStart = unitStart;
                while (true) {
                    size_t cut = NextCluster(pieceStart);
                    while (cut < contentEnd && MeasureRange(pieceStart, NextCluster(cut)) <= maxWidthPx) {
                        cut = NextCluster(cut);
                    }
                    if (cut >= contentEnd) break;
                    lines.emplace_back(pieceStart, cut);
                    pieceStart = cut;
                }
                lineStart = pieceStart;
                lineWidth = MeasureRange(pieceStart, unitEnd);
            } else {
                lineWidth += MeasureRange(unitStart, unitEnd);
            }
            lineEmpty = false;
            unitStart = unitEnd;
        }
        lines.emplace_back(lineStart, n);
        return lines;
    }

    /// Runs of the line in visual order; trailing spaces are dropped so alignment sees the ink.
    TextLine BuildLine(size_t start, size_t end) {
        while (end > start && IsSpace(text_[end - 1])) --end;
        TextLine line;
        line.rightToLeft = FRIBIDI_IS_RTL(baseDir_);
        line.begin = offset_ + start;
        line.end = offset_ + end;
        if (end == start) return line;
        std::vector<FriBidiStrIndex> map(text_.size());
        std::iota(map.begin(), map.end(), 0);
        if (hasRtl_) {
            // Flags 0: keep combining marks after their base in logical order, as HarfBuzz expects.
            if (fribidi_reorder_line(0, types_.data(), static_cast<FriBidiStrIndex>(end - start),
                                     static_cast<FriBidiStrIndex>(start), baseDir_, levels_.data(), nullptr,
                                     map.data()) == 0) {
                std::iota(map.begin(), map.end(), 0);  // failed (out of memory): keep logical order
            }
        }
        size_t v = start;
        while (v < end) {
            const size_t first = static_cast<size_t>(map[v]);
            const bool rtl = (levels_[first] & 1) != 0;
            const FontFace face = faces_[first];
            size_t lo = first, hi = first;
            size_t w = v + 1;
            while (w < end) {
                const size_t next = static_cast<size_t>(map[w]);
                const bool adjacent = rtl ? next + 1 == lo : next == hi + 1;
                if (!adjacent || faces_[next] != face || ((levels_[next] & 1) != 0) != rtl) break;
                lo = std::min(lo, next);
                hi = std::max(hi, next);
                ++w;
            }
            TextRun run;
            const std::u32string_view piece(text_.data() + lo, hi - lo + 1);
            run.utf8 = utf8::Encode(piece);
            run.face = face;
            run.rightToLeft = rtl;
            run.script = ScriptTag(piece);
            run.xPx = line.widthPx;
            run.widthPx = MeasureRun(face, rtl, run.script, run.utf8);
            run.begin = offset_ + lo;
            line.widthPx += run.widthPx;
            line.runs.push_back(std::move(run));
            v = w;
        }
        return line;
    }

    std::set<FontFace> FacesUsed() const { return {faces_.begin(), faces_.end()}; }
    FontFace FaceAt(size_t i) const { return faces_[i]; }

private:
    void AssignFonts(const std::vector<FontFace>& chain) {
        faces_.resize(text_.size(), chain.front());
        // A whole user-perceived character takes one font, so shaping sees an emoji sequence or a
        // letter with its marks together.
        for (size_t i = 0; i < text_.size();) {
            const size_t end = NextCluster(i);
            const FontFace face = ChooseFace(chain, i);
            std::fill(faces_.begin() + static_cast<long>(i), faces_.begin() + static_cast<long>(end), face);
            i = end;
        }
    }

    FontFace ChooseFace(const std::vector<FontFace>& chain, size_t start) {
        const char32_t c = text_[start];
        if (emojiCluster_[start]) {
            for (FontFace face : {FontFace::Emoji, FontFace::EmojiText}) {
                if (fonts_.Provides(face, bold_, sizePx_, c)) return face;
            }
        }
        // Neutral characters stay in the run they are in when its font has them, so shaping sees
        // whole words and runs do not split at every space. A neutral that bidi put at another
        // level (the space after an Arabic word in English) starts afresh. Emoji fonts lend nothing
        // to their neighbours: a digit after an emoji is a text digit.
        if (start > 0 && !emojiCluster_[start] && !IsEmojiFace(faces_[start - 1])) {
            const bool sameLevel = levels_[start] == levels_[start - 1];
            if (IsInvisible(c) || (IsNeutral(c) && sameLevel)) {
                const FontFace previous = faces_[start - 1];
                if (IsInvisible(c) || fonts_.Provides(previous, bold_, sizePx_, c)) return previous;
            }
        }
        return FirstProviding(chain, c);
    }

    FontFace FirstProviding(const std::vector<FontFace>& chain, char32_t c) {
        for (FontFace face : chain) {
            if (fonts_.Provides(face, bold_, sizePx_, c)) return face;
        }
        for (FontFace face : chain) {
            if (fonts_.Available(face)) return face;  // draws the missing-glyph box
        }
        return chain.front();
    }

    void ResolveLevels() {
        const auto n = static_cast<FriBidiStrIndex>(text_.size());
        types_.assign(text_.size(), 0);
        levels_.assign(text_.size(), 0);
        baseDir_ = FRIBIDI_PAR_LTR;
        if (n == 0) return;
        const auto* chars = reinterpret_cast<const FriBidiChar*>(text_.data());
        std::vector<FriBidiBracketType> brackets(text_.size());
        fribidi_get_bidi_types(chars, n, types_.data());
        fribidi_get_bracket_types(chars, n, types_.data(), brackets.data());
        FriBidiParType direction = FRIBIDI_PAR_ON;  // the first strong character decides
        if (fribidi_get_par_embedding_levels_ex(types_.data(), brackets.data(), n, &direction, levels_.data()) == 0) {
            std::fill(levels_.begin(), levels_.end(), 0);
            return;
        }
        baseDir_ = direction;
        hasRtl_ = FRIBIDI_IS_RTL(direction) ||
                  std::any_of(levels_.begin(), levels_.end(), [](FriBidiLevel level) { return (level & 1) != 0; });
    }

    bool CanBreakBefore(size_t i) const {
        if (!clusterStart_[i]) return false;  // never inside a user-perceived character
        const char32_t previous = text_[i - 1];
        const char32_t current = text_[i];
        if (IsSpace(current) || IsNoBreakBefore(current)) return false;
        if (IsSpace(previous)) return true;
        // Like ideographs, an emoji may start or end a line without a space beside it.
        const bool anywhere = IsBreakAnywhere(previous) || IsBreakAnywhere(current) || emojiCluster_[i] ||
                              emojiCluster_[i - 1];
        return anywhere && !IsNoBreakAfter(previous);
    }

    size_t NextCluster(size_t i) const {
        ++i;
        while (i < text_.size() && !clusterStart_[i]) ++i;
        return i;
    }

    /// Width of a logical range, summed over its pieces of one font and direction.
    int MeasureRange(size_t start, size_t end) {
        int width = 0;
        size_t i = start;
        while (i < end) {
            const FontFace face = faces_[i];
            const bool rtl = (levels_[i] & 1) != 0;
            size_t j = i + 1;
            while (j < end && faces_[j] == face && ((levels_[j] & 1) != 0) == rtl) ++j;
            const std::u32string_view piece(text_.data() + i, j - i);
            width += MeasureRun(face, rtl, ScriptTag(piece), utf8::Encode(piece));
            i = j;
        }
        return width;
    }

    int MeasureRun(FontFace face, bool rtl, const char* script, const std::string& text) {
        TTF_Font* font = fonts_.Get(face, bold_, sizePx_);
        if (font == nullptr || text.empty()) return 0;
        PrepareFont(font, rtl, script);
        int width = 0, height = 0;
        if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
        return static_cast<int>(std::lround(static_cast<float>(width) * fonts_.Scale(face, sizePx_)));
    }

    SdlFonts& fonts_;
    std::u32string text_;
    size_t offset_;  ///< where the paragraph starts in the laid-out text
    bool bold_;
    int sizePx_;
    std::vector<bool> clusterStart_;
    std::vector<bool> emojiCluster_;
    std::vector<FontFace> faces_;
    std::vector<FriBidiCharType> types_;
    std::vector<FriBidiLevel> levels_;
    FriBidiParType baseDir_ = FRIBIDI_PAR_LTR;
    bool hasRtl_ = false;
};

float AlignFactor(TextAlignH align) {
    return align == TextAlignH::Left ? 0.0f : align == TextAlignH::Center ? 0.5f : 1.0f;
}

/// Left edge of a line inside the layout's box.
int LineX(const TextLayout& layout, const TextLine& line, TextAlignH align) {
    return static_cast<int>(std::lround((layout.widthPx - line.widthPx) * AlignFactor(align)));
}

}  // namespace

SdlText::SdlText(const std::string& fontDir, SDL_Renderer* renderer, ILog* log)
    : fonts_(fontDir, log), renderer_(renderer), log_(log) {}

SdlText::~SdlText() = default;

TextLayout SdlText::Build(const std::string& utf8, const TextStyle& style, int maxWidthPx) {
    const int sizePx = PixelSize(style);
    const std::u32string text = Prepare(utf8, nullptr);
    const std::vector<FontFace> chain = FallbackChain(style.script, text);

    TextLayout layout;
    std::set<FontFace> faces;
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        Paragraph paragraph(fonts_, text.substr(start, end - start), start, chain, style.bold, sizePx);
        for (const auto& [lineStart, lineEnd] : paragraph.BreakLines(maxWidthPx, style.breakWords)) {
            layout.lines.push_back(paragraph.BuildLine(lineStart, lineEnd));
            layout.widthPx = std::max(layout.widthPx, layout.lines.back().widthPx);
        }
        const std::set<FontFace> used = paragraph.FacesUsed();
        faces.insert(used.begin(), used.end());
        start = end + 1;
    }
    if (layout.lines.empty()) return layout;

    if (faces.empty()) faces.insert(chain.front());
    int ascent = 0, descent = 0;
    for (FontFace face : faces) {
        if (TTF_Font* font = fonts_.Get(face, style.bold, sizePx)) {
            const float scale = fonts_.Scale(face, sizePx);
            int faceAscent = static_cast<int>(std::lround(TTF_FontAscent(font) * scale));
            int faceDescent = static_cast<int>(std::lround(-TTF_FontDescent(font) * scale));
            if (face == FontFace::Arabic) {
                // Noto Sans Arabic declares a 2.1 em line for stacked marks that everyday words never
                // use; its letters fit in 1.1 em above and 0.5 em below the baseline. Ink past the
                // line box is still drawn (the texture has room for it).
                faceAscent = std::min(faceAscent, static_cast<int>(std::lround(sizePx * 1.1)));
                faceDescent = std::min(faceDescent, static_cast<int>(std::lround(sizePx * 0.5)));
            }
            ascent = std::max(ascent, faceAscent);
            descent = std::max(descent, faceDescent);
        }
    }
    layout.ascentPx = ascent;
    layout.lineHeightPx = ascent + descent;
    layout.lineAdvancePx = std::max(1, static_cast<int>(std::lround(layout.lineHeightPx * style.lineSpacing)));
    layout.heightPx =
        layout.lineAdvancePx * static_cast<int>(layout.lines.size() - 1) + layout.lineHeightPx;
    return layout;
}

SdlText::Entry& SdlText::Find(const std::string& utf8, const TextStyle& style, float maxWidth) {
    const int widthPx = style.wrap && maxWidth > 0.0f ? static_cast<int>(std::floor(maxWidth + 0.001f)) : -1;
    std::string key = utf8;
    key.push_back('\0');
    key += std::to_string(PixelSize(style)) + (style.bold ? "b" : "r") + (style.breakWords ? "w" : "k") +
           std::to_string(static_cast<int>(style.script)) + "/" + std::to_string(std::lround(style.lineSpacing * 1000.0f)) +
           "/" + std::to_string(widthPx);
    auto found = cache_.find(key);
    if (found == cache_.end()) {
        Entry entry;
        entry.layout = Build(utf8, style, widthPx);
        entry.bold = style.bold;
        entry.sizePx = PixelSize(style);
        found = cache_.emplace(std::move(key), std::move(entry)).first;
    }
    found->second.lastUsedFrame = frame_;
    return found->second;
}

const TextLayout& SdlText::Layout(const std::string& utf8, const TextStyle& style, float maxWidth) {
    return Find(utf8, style, maxWidth).layout;
}

Vec2 SdlText::Measure(const std::string& utf8, const TextStyle& style, float maxWidth) {
    const TextLayout& layout = Layout(utf8, style, maxWidth);
    return {static_cast<float>(layout.widthPx), static_cast<float>(layout.heightPx)};
}

bool SdlText::RenderTextures(Entry& entry, TextAlignH align) {
    const TextLayout& layout = entry.layout;
    // Fonts whose own ascent or descent exceed the line box get room above and below it.
    int padTop = 0, padBottom = 0;
    const int lineDescent = layout.lineHeightPx - layout.ascentPx;
    bool hasColor = false;
    for (const TextLine& line : layout.lines) {
        for (const TextRun& run : line.runs) {
            if (TTF_Font* font = fonts_.Get(run.face, entry.bold, entry.sizePx)) {
                const float scale = fonts_.Scale(run.face, entry.sizePx);
                padTop = std::max(padTop, static_cast<int>(std::lround(TTF_FontAscent(font) * scale)) - layout.ascentPx);
                padBottom =
                    std::max(padBottom, static_cast<int>(std::lround(-TTF_FontDescent(font) * scale)) - lineDescent);
            }
            hasColor = hasColor || SdlFonts::IsColor(run.face);
        }
    }
    entry.texturePadTopPx = padTop;
    const int surfaceHeight = layout.heightPx + padTop + padBottom;
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, layout.widthPx, surfaceHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return false;
    SurfacePtr colorSurface(
        hasColor ? SDL_CreateRGBSurfaceWithFormat(0, layout.widthPx, surfaceHeight, 32, SDL_PIXELFORMAT_ARGB8888)
                 : nullptr);
    // Transparent white: blending white glyphs onto it keeps every pixel white, so the colour mod at
    // draw time gives clean edges with no dark fringe.
    SDL_FillRect(surface.get(), nullptr, 0x00FFFFFF);
    if (colorSurface) SDL_FillRect(colorSurface.get(), nullptr, 0x00000000);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        const int lineX = LineX(layout, line, align);
        const int baseline = padTop + static_cast<int>(i) * layout.lineAdvancePx + layout.ascentPx;
        for (const TextRun& run : line.runs) {
            TTF_Font* font = fonts_.Get(run.face, entry.bold, entry.sizePx);
            if (font == nullptr || run.utf8.empty()) continue;
            PrepareFont(font, run.rightToLeft, run.script);
            SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, run.utf8.c_str(), white));
            if (!glyphs) continue;
            const float scale = fonts_.Scale(run.face, entry.sizePx);
            const int top = baseline - static_cast<int>(std::lround(TTF_FontAscent(font) * scale));
            if (scale != 1.0f) {
                // A bitmap font comes at its one size: bring its glyphs to the text's.
                const int w = std::max(1, static_cast<int>(std::lround(glyphs->w * scale)));
                const int h = std::max(1, static_cast<int>(std::lround(glyphs->h * scale)));
                glyphs = Resample(glyphs.get(), w, h);
                if (!glyphs) continue;
            }
            if (SdlFonts::IsColor(run.face) && colorSurface) {
                SurfacePtr argb(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
                if (argb) BlendOver(argb.get(), colorSurface.get(), lineX + run.xPx, top);
            } else {
                SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
                SDL_Rect target{lineX + run.xPx, top, glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs.get(), nullptr, surface.get(), &target);
            }
        }
    }
    const auto upload = [&](const SurfacePtr& pixels) -> TexturePtr {
        TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, pixels.get()));
        if (!texture) {
            WriteLog(log_, LogLevel::Warning, std::string("text texture failed: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
        return texture;
    };
    entry.texture = upload(surface);
    entry.colorTexture = colorSurface ? upload(colorSurface) : nullptr;
    return entry.texture || entry.colorTexture;
}

SDL_Point SdlText::Origin(const TextLayout& layout, const TextStyle& style, const RectF& box) {
    const float x = box.x + (box.w - static_cast<float>(layout.widthPx)) * AlignFactor(style.alignH);
    const float yFactor = style.alignV == TextAlignV::Top ? 0.0f : style.alignV == TextAlignV::Middle ? 0.5f : 1.0f;
    const float y = box.y + (box.h - static_cast<float>(layout.heightPx)) * yFactor;
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

void SdlText::Draw(const std::string& utf8, const TextStyle& style, const RectF& box, Color color) {
    if (renderer_ == nullptr || color.a <= 0.0f || utf8.empty()) return;
    Entry& entry = Find(utf8, style, box.w);
    const TextLayout& layout = entry.layout;
    if (layout.widthPx <= 0 || layout.heightPx <= 0) return;
    if ((entry.texture || entry.colorTexture) && entry.textureAlign != style.alignH) {
        entry.texture.reset();
        entry.colorTexture.reset();
    }
    if (!entry.texture && !entry.colorTexture) {
        entry.textureAlign = style.alignH;
        if (!RenderTextures(entry, style.alignH)) return;
    }
    const SDL_Point origin = Origin(layout, style, box);
    const auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (SDL_Texture* texture : {entry.texture.get(), entry.colorTexture.get()}) {
        if (texture == nullptr) continue;
        int textureWidth = 0, textureHeight = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
        const SDL_Rect target{origin.x, origin.y - entry.texturePadTopPx, textureWidth, textureHeight};
        // Emoji keep their own colours; a shadow takes its colour over them as well.
        const bool tint = texture == entry.texture.get() || style.shadow;
        SDL_SetTextureColorMod(texture, tint ? channel(color.r) : 255, tint ? channel(color.g) : 255,
                               tint ? channel(color.b) : 255);
        SDL_SetTextureAlphaMod(texture, channel(color.a));
        SDL_RenderCopy(renderer_, texture, nullptr, &target);
    }
}

std::vector<TextLineBox> SdlText::LayOut(const std::string& utf8, const TextStyle& style, const RectF& box) {
    std::vector<TextLineBox> boxes;
    if (utf8.empty()) return boxes;
    const TextLayout& layout = Find(utf8, style, box.w).layout;
    std::vector<size_t> byteOf;
    Prepare(utf8, &byteOf);
    const SDL_Point origin = Origin(layout, style, box);
    const int sizePx = PixelSize(style);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        TextLineBox lineBox;
        lineBox.byteBegin = byteOf[line.begin];
        lineBox.byteEnd = byteOf[line.end];
        lineBox.rightToLeft = line.rightToLeft;
        const float left = static_cast<float>(origin.x + LineX(layout, line, style.alignH));
        lineBox.rect = {left, static_cast<float>(origin.y + static_cast<int>(i) * layout.lineAdvancePx),
                        static_cast<float>(line.widthPx), static_cast<float>(layout.lineHeightPx)};
        for (const TextRun& run : line.runs) {
            // Characters of a run by the width of the run's text up to them, from its left edge or,
            // right to left, from its right edge.
            TTF_Font* font = fonts_.Get(run.face, style.bold, sizePx);
            const float scale = fonts_.Scale(run.face, sizePx);
            const auto prefixWidth = [&](size_t bytes) {
                if (font == nullptr || bytes == 0) return 0.0f;
                if (bytes >= run.utf8.size()) return static_cast<float>(run.widthPx);
                PrepareFont(font, run.rightToLeft, run.script);
                int width = 0, height = 0;
                const std::string prefix = run.utf8.substr(0, bytes);
                if (TTF_SizeUTF8(font, prefix.c_str(), &width, &height) != 0) return 0.0f;
                return std::min(static_cast<float>(run.widthPx), static_cast<float>(width) * scale);
            };
            std::vector<TextClusterBox> clusters;
            size_t index = run.begin;
            for (size_t b = 0; b < run.utf8.size();) {
                const size_t next = utf8::NextGraphemeBoundary(run.utf8, b);
                const size_t endIndex = index + utf8::CodePointCount(std::string_view(run.utf8).substr(b, next - b));
                const float from = prefixWidth(b), to = prefixWidth(next);
                TextClusterBox cluster;
                cluster.byteBegin = byteOf[index];
                cluster.byteEnd = byteOf[endIndex];
                cluster.width = std::max(0.0f, to - from);
                cluster.x = left + static_cast<float>(run.xPx) +
                            (run.rightToLeft ? static_cast<float>(run.widthPx) - to : from);
                clusters.push_back(cluster);
                index = endIndex;
                b = next;
            }
            if (run.rightToLeft) std::reverse(clusters.begin(), clusters.end());
            lineBox.clusters.insert(lineBox.clusters.end(), clusters.begin(), clusters.end());
        }
        boxes.push_back(std::move(lineBox));
    }
    return boxes;
}

RectF SdlText::Bounds(const std::string& utf8, const TextStyle& style, const RectF& box) {
    if (utf8.empty()) return {box.x, box.y, 0, 0};
    const TextLayout& layout = Layout(utf8, style, box.w);
    const SDL_Point origin = Origin(layout, style, box);
    return {static_cast<float>(origin.x), static_cast<float>(origin.y), static_cast<float>(layout.widthPx),
            static_cast<float>(layout.heightPx)};
}

bool SdlText::CanRender(const std::string& utf8) {
    const std::u32string text = Prepare(utf8, nullptr);
    const std::vector<FontFace> chain = FallbackChain(FontScript::Auto, text);
    const TextStyle style;
    for (char32_t c : text) {
        if (IsInvisible(c)) continue;
        const bool found = std::any_of(chain.begin(), chain.end(), [&](FontFace face) {
            return fonts_.Provides(face, false, PixelSize(style), c);
        });
        if (!found) return false;
    }
    return true;
}

FontFace SdlText::FaceOf(const std::string& utf8, const TextStyle& style) {
    const TextLayout& layout = Layout(utf8, style, 0.0f);
    for (const TextLine& line : layout.lines) {
        for (const TextRun& run : line.runs) {
            if (run.begin == line.begin) return run.face;
        }
    }
    return FontFace::Latin;
}

void SdlText::EndFrame() {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsedFrame > EVICT_AFTER_FRAMES) {
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::sdl
