#include "Text.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawContext.h"
#include "engine/Engine.h"
#include "engine/Utf8.h"

namespace engine::ui {
namespace {

platform::IRenderer* CurrentRenderer() {
    return Engine::Exists() ? Engine::Get().Services().renderer : nullptr;
}

/// Slack for float rounding in the measured sizes, in screen pixels.
constexpr float FIT_SLACK_PX = 0.01f;
/// Text smaller than this on screen is not drawn at all.
constexpr float MIN_DRAWN_SIZE_PX = 1.0f;
constexpr const char* ELLIPSIS = "\u2026";

}  // namespace

platform::TextStyle Text::BaseStyle(float sizePx) const {
    platform::TextStyle style;
    style.sizePx = sizePx;
    style.bold = bold;
    style.wrap = wrap;
    style.alignH = alignH;
    style.alignV = alignV;
    style.script = script == platform::FontScript::Auto ? defaultScript_ : script;
    style.lineSpacing = lineSpacing;
    return style;
}

Vec2 Text::PreferredSize(float maxWidth) const {
    platform::IRenderer* renderer = CurrentRenderer();
    if (!renderer) return {0, 0};
    platform::TextStyle style = BaseStyle(fontSize);
    style.wrap = wrap && maxWidth > 0.0f;
    return renderer->MeasureText(text, style, std::max(maxWidth, 0.0f));
}

float Text::ComputeBestFit(platform::IRenderer& renderer, const platform::RectF& rect, float scale) const {
    const float low = minFontSize;
    const float high = std::max(minFontSize, maxFontSize);
    platform::TextStyle style = BaseStyle(high);
    // Whole words first: a size only fits when no word had to be broken to fit the width.
    style.breakWords = !fitWholeWords;
    auto fits = [&](float size) {
        style.sizePx = size * scale;
        const Vec2 needed = renderer.MeasureText(text, style, rect.w);
        return needed.x <= rect.w + FIT_SLACK_PX && needed.y <= rect.h + FIT_SLACK_PX;
    };
    if (fits(high)) return high;
    // Whole reference pixels between the bounds; the smallest bound when nothing fits.
    float best = low;
    int lo = static_cast<int>(std::ceil(low));
    int hi = static_cast<int>(std::floor(high));
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(static_cast<float>(mid))) {
            best = std::max(best, static_cast<float>(mid));
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

std::string Text::Ellipsize(platform::IRenderer& renderer, const platform::RectF& rect, float scale) const {
    platform::TextStyle style = BaseStyle(minFontSize * scale);
    const auto candidate = [&](size_t characters) {
        std::string start(utf8::TrimWhiteSpace(std::string_view(text).substr(0, utf8::GraphemePrefixBytes(text, characters))));
        return start + ELLIPSIS;
    };
    const auto fits = [&](const std::string& value) {
        const Vec2 needed = renderer.MeasureText(value, style, rect.w);
        return needed.x <= rect.w + FIT_SLACK_PX && needed.y <= rect.h + FIT_SLACK_PX;
    };
    // More characters never take less room, so the longest start that fits is found by halving.
    size_t lo = 0, hi = utf8::GraphemeCount(text);
    while (lo < hi) {
        const size_t mid = lo + (hi - lo + 1) / 2;
        if (fits(candidate(mid))) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return candidate(lo);
}

float Text::ResolvedFontSize() {
    if (!bestFit) return fontSize;
    platform::IRenderer* renderer = CurrentRenderer();
    if (!renderer) return fontSize;
    const platform::RectF rect = GetNode().ScreenRect();
    const float scale = DrawScale();
    FitKey key{text,          minFontSize, maxFontSize, rect.w, rect.h, scale, lineSpacing, bold, wrap, fitWholeWords,
               BaseStyle(0).script};
    if (!fitValid_ || !(key == fitKey_)) {
        fitSize_ = ComputeBestFit(*renderer, rect, scale);
        fitText_.clear();
        if (fitWholeWords && fitSize_ <= minFontSize && !text.empty()) {
            // Nothing fits with whole words: at the smallest size words may break, and what still
            // does not fit is cut.
            platform::TextStyle style = BaseStyle(minFontSize * scale);
            const Vec2 needed = renderer->MeasureText(text, style, rect.w);
            if (needed.x > rect.w + FIT_SLACK_PX || needed.y > rect.h + FIT_SLACK_PX) {
                fitText_ = Ellipsize(*renderer, rect, scale);
            }
        }
        fitKey_ = std::move(key);
        fitValid_ = true;
    }
    return fitSize_;
}

const std::string& Text::DisplayedText() {
    ResolvedFontSize();
    return bestFit && fitWholeWords && !fitText_.empty() ? fitText_ : text;
}

platform::TextStyle Text::DrawStyle() {
    platform::TextStyle style = BaseStyle(ResolvedFontSize() * DrawScale());
    // A size found with whole words is drawn with whole words; only the smallest size may break them.
    style.breakWords = !(bestFit && fitWholeWords && fitSize_ > minFontSize);
    return style;
}

void Text::Draw(DrawContext& context) {
    if (text.empty()) return;
    const platform::Color drawColor = DrawColor(context);
    if (drawColor.a <= 0.0f) return;
    const platform::TextStyle style = DrawStyle();
    // A node tweening up from scale zero would ask the font backend for a zero-pixel face.
    if (style.sizePx < MIN_DRAWN_SIZE_PX) return;
    const std::string& shown = DisplayedText();
    const platform::RectF box = GetNode().ScreenRect();
    if (shadowColor.a > 0.0f) {
        const float scale = DrawScale();
        platform::Color shade = shadowColor;
        shade.a *= drawColor.a;
        const platform::RectF shadowBox{box.x + shadowOffset.x * scale, box.y - shadowOffset.y * scale, box.w, box.h};
        platform::TextStyle shadowStyle = style;
        shadowStyle.shadow = true;
        context.Renderer().DrawText(shown, shadowStyle, shadowBox, shade);
    }
    context.Renderer().DrawText(shown, style, box, drawColor);
}

}  // namespace engine::ui
