#pragma once
#include <string>

#include "Graphic.h"
#include "platform/IRenderer.h"

namespace engine::ui {

/// A label drawn inside the node's rectangle. Sizes are reference pixels, drawn at size * the
/// node's world scale.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36.0f;
    bool bold = false;
    platform::TextAlignH alignH = platform::TextAlignH::Center;
    platform::TextAlignV alignV = platform::TextAlignV::Middle;
    bool wrap = true;
    /// Uses the largest size in [minFontSize, maxFontSize] (whole pixels) at which the text fits.
    bool bestFit = false;
    float minFontSize = 10.0f;
    float maxFontSize = 40.0f;
    /// With bestFit, for names and titles: while shrinking, lines break only between words (or
    /// between CJK characters); a word is broken inside only when it alone does not fit at
    /// minFontSize, and a text that still runs past the box is cut to what fits, ending in "…".
    bool fitWholeWords = false;
    /// Auto uses DefaultScript().
    platform::FontScript script = platform::FontScript::Auto;
    float lineSpacing = 1.0f;
    /// A soft drop shadow drawn under the text (alpha 0: none); offset in reference pixels, y up.
    platform::Color shadowColor{0, 0, 0, 0};
    platform::Vec2 shadowOffset{0.0f, -4.0f};

    void SetText(std::string value) { text = std::move(value); }

    /// Size the text needs at fontSize, in reference pixels; maxWidth <= 0 means one unwrapped line
    /// per paragraph.
    Vec2 PreferredSize(float maxWidth) const;
    /// The size the text is drawn at, in reference pixels: fontSize, or the best fit.
    float ResolvedFontSize();
    /// The text as drawn: text itself, or its start with an ellipsis when fitWholeWords had to cut it.
    const std::string& DisplayedText();
    /// The renderer style the text is drawn with (screen pixels).
    platform::TextStyle DrawStyle();

    /// The face preferred for text whose script is Auto; the game sets it from the interface
    /// language so that Han characters get the regional face of that language.
    static void SetDefaultScript(platform::FontScript value) { defaultScript_ = value; }
    static platform::FontScript DefaultScript() { return defaultScript_; }

protected:
    void Draw(DrawContext& context) override;

private:
    platform::TextStyle BaseStyle(float sizePx) const;
    float ComputeBestFit(platform::IRenderer& renderer, const platform::RectF& rect, float scale) const;
    /// The longest start of text (whole characters) that fits the box with an ellipsis after it.
    std::string Ellipsize(platform::IRenderer& renderer, const platform::RectF& rect, float scale) const;

    /// What the cached best-fit size was computed from.
    struct FitKey {
        std::string text;
        float minSize = 0, maxSize = 0, width = 0, height = 0, scale = 0, lineSpacing = 0;
        bool bold = false, wrap = false, wholeWords = false;
        platform::FontScript script = platform::FontScript::Auto;
        bool operator==(const FitKey&) const = default;
    };
    FitKey fitKey_;
    float fitSize_ = 0.0f;
    std::string fitText_;  ///< what is drawn when the fit had to cut the text; empty otherwise
    bool fitValid_ = false;

    static inline platform::FontScript defaultScript_ = platform::FontScript::Auto;
};

}  // namespace engine::ui
