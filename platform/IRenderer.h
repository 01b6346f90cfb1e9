#pragma once
// Drawing surface of a backend. Everything is in screen pixels, origin top-left, y down.

#include <cstdint>
#include <string>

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

    /// Textures and text drawn from now on are mirrored inside their own rectangles: horizontally,
    /// vertically, or both (half a turn). The engine sets it while it draws a node whose scale is
    /// negative, whose rectangles already sit where the mirror puts them; fills are symmetric and
    /// unchanged. A renderer that cannot mirror draws upright.
    virtual void SetContentFlip(bool horizontal, bool vertical) {
        (void)horizontal;
        (void)vertical;
    }

    /// Restricts drawing to rect (intersected with the current clip); pairs with PopClip.
    virtual void PushClip(const RectF& rect) = 0;
    virtual void PopClip() = 0;

    /// Writes the last finished frame as PNG. Returns false with nothing written on failure.
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
};

}  // namespace platform
