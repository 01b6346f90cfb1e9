#include "platform/sdl/SdlText.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <utility>

#include "platform/sdl/SdlLog.h"
#include "platform/sdl/Unicode.h"

namespace platform::sdl {
namespace {

int PixelSize(const TextStyle& style) { return std::clamp(static_cast<int>(std::lround(style.sizePx)), 1, 1024); }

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
    chain.insert(chain.end(), {FontFace::Symbols, FontFace::Symbols2, FontFace::DejaVu});
    return chain;
}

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

/// One paragraph (text between explicit line breaks) with its fonts and bidi levels per character.
class Paragraph {
public:
    Paragraph(SdlFonts& fonts, std::u32string text, const std::vector<FontFace>& chain, bool bold, int sizePx)
        : fonts_(fonts), text_(std::move(text)), bold_(bold), sizePx_(sizePx) {
        ResolveLevels();
        AssignFonts(chain);
    }

    /// Ranges [start, end) of the wrapped lines, in logical order.
    std::vector<std::pair<size_t, size_t>> BreakLines(int maxWidthPx) {
        const size_t n = text_.size();
        if (maxWidthPx <= 0 || n == 0) return {{0, n}};
        std::vector<std::pair<size_t, size_t>> lines;
        size_t lineStart = 0;
        int lineWidth = 0;
        bool lineEmpty = true;
        size_t unitStart = 0;
        while (unitStart < n) {
            size_t contentEnd = unitStart + 1;
            while (contentEnd < n && !IsSpace(text_[contentEnd]) && !CanBreakBefore(contentEnd)) ++contentEnd;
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
            if (lineEmpty && contentWidth > maxWidthPx) {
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
            run.utf8 = EncodeUtf8(piece);
            run.face = face;
            run.rightToLeft = rtl;
            run.script = ScriptTag(piece);
            run.xPx = line.widthPx;
            run.widthPx = MeasureRun(face, rtl, run.script, run.utf8);
            line.widthPx += run.widthPx;
            line.runs.push_back(std::move(run));
            v = w;
        }
        return line;
    }

    std::set<FontFace> FacesUsed() const { return {faces_.begin(), faces_.end()}; }

private:
    void AssignFonts(const std::vector<FontFace>& chain) {
        faces_.resize(text_.size(), chain.front());
        for (size_t i = 0; i < text_.size(); ++i) {
            const char32_t c = text_[i];
            // Marks, joiners and neutral characters stay in the run they are in when its font has
            // them, so shaping sees whole words and runs do not split at every space. A neutral that
            // bidi put at another level (the space after an Arabic word in English) starts afresh.
            const bool sameLevel = i > 0 && levels_[i] == levels_[i - 1];
            if (i > 0 && (IsAttached(c) || IsInvisible(c) || (IsNeutral(c) && sameLevel))) {
                const FontFace previous = faces_[i - 1];
                if (IsInvisible(c) || fonts_.Provides(previous, bold_, sizePx_, c)) {
                    faces_[i] = previous;
                    continue;
                }
            }
            faces_[i] = FirstProviding(chain, c);
        }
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
        const char32_t previous = text_[i - 1];
        const char32_t current = text_[i];
        if (IsSpace(current) || IsAttached(current) || IsNoBreakBefore(current)) return false;
        if (IsSpace(previous)) return true;
        if (IsBreakAnywhere(previous) || IsBreakAnywhere(current)) return !IsNoBreakAfter(previous);
        return false;
    }

    size_t NextCluster(size_t i) const {
        ++i;
        while (i < text_.size() && IsAttached(text_[i])) ++i;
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
            width += MeasureRun(face, rtl, ScriptTag(piece), EncodeUtf8(piece));
            i = j;
        }
        return width;
    }

    int MeasureRun(FontFace face, bool rtl, const char* script, const std::string& utf8) {
        TTF_Font* font = fonts_.Get(face, bold_, sizePx_);
        if (font == nullptr || utf8.empty()) return 0;
        PrepareFont(font, rtl, script);
        int width = 0, height = 0;
        if (TTF_SizeUTF8(font, utf8.c_str(), &width, &height) != 0) return 0;
        return width;
    }

    SdlFonts& fonts_;
    std::u32string text_;
    bool bold_;
    int sizePx_;
    std::vector<FontFace> faces_;
    std::vector<FriBidiCharType> types_;
    std::vector<FriBidiLevel> levels_;
    FriBidiParType baseDir_ = FRIBIDI_PAR_LTR;
    bool hasRtl_ = false;
};

float AlignFactor(TextAlignH align) {
    return align == TextAlignH::Left ? 0.0f : align == TextAlignH::Center ? 0.5f : 1.0f;
}

}  // namespace

SdlText::SdlText(const std::string& fontDir, SDL_Renderer* renderer, ILog* log)
    : fonts_(fontDir, log), renderer_(renderer), log_(log) {}

SdlText::~SdlText() {
    for (auto& [key, entry] : cache_) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    }
}

TextLayout SdlText::Build(const std::string& utf8, const TextStyle& style, int maxWidthPx) {
    const int sizePx = PixelSize(style);
    std::u32string text = DecodeUtf8(utf8);
    std::replace(text.begin(), text.end(), U'\t', U' ');
    text.erase(std::remove(text.begin(), text.end(), U'\r'), text.end());
    const std::vector<FontFace> chain = FallbackChain(style.script, text);

    TextLayout layout;
    std::set<FontFace> faces;
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        Paragraph paragraph(fonts_, text.substr(start, end - start), chain, style.bold, sizePx);
        for (const auto& [lineStart, lineEnd] : paragraph.BreakLines(maxWidthPx)) {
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
            int faceAscent = TTF_FontAscent(font);
            int faceDescent = -TTF_FontDescent(font);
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
    key += std::to_string(PixelSize(style)) + (style.bold ? "b" : "r") + std::to_string(static_cast<int>(style.script)) +
           "/" + std::to_string(std::lround(style.lineSpacing * 1000.0f)) + "/" + std::to_string(widthPx);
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

SDL_Texture* SdlText::RenderTexture(Entry& entry, TextAlignH align) {
    const TextLayout& layout = entry.layout;
    // Fonts whose own ascent or descent exceed the line box get room above and below it.
    int padTop = 0, padBottom = 0;
    const int lineDescent = layout.lineHeightPx - layout.ascentPx;
    for (const TextLine& line : layout.lines) {
        for (const TextRun& run : line.runs) {
            if (TTF_Font* font = fonts_.Get(run.face, entry.bold, entry.sizePx)) {
                padTop = std::max(padTop, TTF_FontAscent(font) - layout.ascentPx);
                padBottom = std::max(padBottom, -TTF_FontDescent(font) - lineDescent);
            }
        }
    }
    entry.texturePadTopPx = padTop;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, layout.widthPx, layout.heightPx + padTop + padBottom, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    // Transparent white: blending white glyphs onto it keeps every pixel white, so the colour mod at
    // draw time gives clean edges with no dark fringe.
    SDL_FillRect(surface, nullptr, 0x00FFFFFF);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        const int lineX = static_cast<int>(std::lround((layout.widthPx - line.widthPx) * AlignFactor(align)));
        const int baseline = padTop + static_cast<int>(i) * layout.lineAdvancePx + layout.ascentPx;
        for (const TextRun& run : line.runs) {
            TTF_Font* font = fonts_.Get(run.face, entry.bold, entry.sizePx);
            if (font == nullptr || run.utf8.empty()) continue;
            PrepareFont(font, run.rightToLeft, run.script);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), white);
            if (glyphs == nullptr) continue;
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_Rect target{lineX + run.xPx, baseline - TTF_FontAscent(font), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, surface, &target);
            SDL_FreeSurface(glyphs);
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        WriteLog(log_, LogLevel::Warning, std::string("text texture failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

void SdlText::Draw(const std::string& utf8, const TextStyle& style, const RectF& box, Color color) {
    if (renderer_ == nullptr || color.a <= 0.0f || utf8.empty()) return;
    Entry& entry = Find(utf8, style, box.w);
    const TextLayout& layout = entry.layout;
    if (layout.widthPx <= 0 || layout.heightPx <= 0) return;
    if (entry.texture != nullptr && entry.textureAlign != style.alignH) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (entry.texture == nullptr) {
        entry.texture = RenderTexture(entry, style.alignH);
        entry.textureAlign = style.alignH;
        if (entry.texture == nullptr) return;
    }
    const RectF placed = Place(layout, style, box);
    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &textureWidth, &textureHeight);
    const SDL_Rect target{static_cast<int>(placed.x), static_cast<int>(placed.y) - entry.texturePadTopPx, textureWidth,
                          textureHeight};
    const auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    SDL_SetTextureColorMod(entry.texture, channel(color.r), channel(color.g), channel(color.b));
    SDL_SetTextureAlphaMod(entry.texture, channel(color.a));
    SDL_RenderCopy(renderer_, entry.texture, nullptr, &target);
}

RectF SdlText::Place(const TextLayout& layout, const TextStyle& style, const RectF& box) {
    const float x = box.x + (box.w - static_cast<float>(layout.widthPx)) * AlignFactor(style.alignH);
    const float yFactor = style.alignV == TextAlignV::Top ? 0.0f : style.alignV == TextAlignV::Middle ? 0.5f : 1.0f;
    const float y = box.y + (box.h - static_cast<float>(layout.heightPx)) * yFactor;
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    return {std::round(x), std::round(y), static_cast<float>(layout.widthPx), static_cast<float>(layout.heightPx)};
}

RectF SdlText::Bounds(const std::string& utf8, const TextStyle& style, const RectF& box) {
    if (utf8.empty()) return {box.x, box.y, 0, 0};
    return Place(Layout(utf8, style, box.w), style, box);
}

bool SdlText::CanRender(const std::string& utf8) {
    const std::u32string text = DecodeUtf8(utf8);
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

void SdlText::EndFrame() {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsedFrame > EVICT_AFTER_FRAMES) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::sdl
