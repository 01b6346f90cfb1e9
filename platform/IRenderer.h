#pragma once
// Drawing surface of a backend. Everything is in screen pixels, origin top-left, y down.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Geometry.h"

namespace platform {

using TextureId = int32_t;  ///< 0 means "no texture"

struct TextureInfo {
    TextureId id = 0;
    int width = 0;   ///< natural width in pixels
    int height = 0;  ///< natural height in pixels
    bool Valid() const { return id != 0; }
};

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

/// Which regional font face to prefer; the backend falls back along a chain per character.
enum class FontScript { Auto, Latin, Arabic, ChineseSimplified, Japanese, Korean };

struct TextStyle {
    float sizePx = 24.0f;
    bool bold = false;
    bool wrap = true;  ///< wrap at the box width; otherwise one line per paragraph
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    FontScript script = FontScript::Auto;
    float lineSpacing = 1.0f;
    /// A word wider than the box is cut between characters; false: it stays whole and runs past the
    /// box, and the measured width says so.
    bool breakWords = true;
    /// Drawn as a text's shadow: glyphs with colours of their own (emoji) take the colour too.
    bool shadow = false;
};

/// One user-perceived character of a laid-out line.
struct TextClusterBox {
    size_t byteBegin = 0;  ///< its bytes in the text
    size_t byteEnd = 0;
    float x = 0.0f;  ///< left edge on screen
    float width = 0.0f;
};

/// One line of a text, as the renderer draws it.
struct TextLineBox {
    size_t byteBegin = 0;  ///< the line's characters, bytes of the whole text in logical order
    size_t byteEnd = 0;    ///< trailing spaces excluded
    RectF rect;            ///< on screen: left and width of its characters, top and height of its line
    bool rightToLeft = false;              ///< base direction of the paragraph it belongs to
    std::vector<TextClusterBox> clusters;  ///< in visual order, left to right
};

class IRenderer {
public:
    virtual ~IRenderer() = default;

    /// Output size in pixels (window drawable or offscreen surface).
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// Changes the output size (the window or offscreen surface follows).
    virtual void Resize(int width, int height) = 0;

    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;

    /// Loads a packaged image by resource name ("images/cover_animals"); PNG or SVG. Cached by name.
    virtual TextureInfo LoadTexture(const std::string& name) = 0;

    virtual void FillRect(const RectF& rect, Color color, float cornerRadiusPx) = 0;
    /// Draws a texture stretched over rect, modulated by tint; greyscale draws its luminance only.
    virtual void DrawTexture(TextureId texture, const RectF& rect, Color tint, bool greyscale) = 0;

    /// Size the text needs with the style; wrapping uses maxWidth when style.wrap is set.
    virtual Vec2 MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) = 0;
    /// Lays out and draws text inside box (wrapping, alignment, right-to-left runs).
    virtual void DrawText(const std::string& utf8, const TextStyle& style, const RectF& box, Color color) = 0;
    /// The lines DrawText draws for the same text, style and box: their characters and where they
    /// are on screen, so a tap can be matched to the character drawn under it.
    virtual std::vector<TextLineBox> LayOutText(const std::string& utf8, const TextStyle& style, const RectF& box) = 0;

    /// Textures and text drawn from now on are mirrored inside their own rectangles: horizontally,
    /// vertically, or both (half a turn). The engine sets it while it draws a node whose scale is
    /// negative, whose rectangles already sit where the mirror puts them; fills are symmetric and
    /// unchanged. A renderer that cannot mirror draws upright.
    virtual void SetContentFlip(bool horizontal, bool vertical) {
        (void)horizontal;
        (void)vertical;
    }

    /// True when the last finished frame drew something below the quality it can (an image scaled
    /// while its size was changing); the engine then draws the next frame again even if nothing
    /// changed, so the picture left on screen is the sharp one.
    virtual bool WantsAnotherFrame() const { return false; }

    /// Restricts drawing to rect (intersected with the current clip); pairs with PopClip.
    virtual void PushClip(const RectF& rect) = 0;
    virtual void PopClip() = 0;

    /// Writes the last finished frame as PNG. Returns false with nothing written on failure.
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;

    /// Where DrawText(utf8, style, box, ...) puts its lines: the measured text placed in box by the
    /// style's alignment. It sticks out of box when the text does not fit.
    virtual RectF TextBounds(const std::string& utf8, const TextStyle& style, const RectF& box) {
        const Vec2 size = MeasureText(utf8, style, box.w);
        const float alignX = style.alignH == TextAlignH::Left ? 0.0f : style.alignH == TextAlignH::Center ? 0.5f : 1.0f;
        const float alignY = style.alignV == TextAlignV::Top ? 0.0f : style.alignV == TextAlignV::Middle ? 0.5f : 1.0f;
        return {box.x + (box.w - size.x) * alignX, box.y + (box.h - size.y) * alignY, size.x, size.y};
    }
};

}  // namespace platform
