#pragma once
// Text layout and drawing: font fallback per user-perceived character (colour emoji included),
// Arabic shaping and emoji sequences through SDL_ttf's HarfBuzz, right-to-left paragraphs through
// fribidi, word wrapping, alignment and a cache of laid-out text.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Geometry.h"
#include "platform/ILog.h"
#include "platform/IRenderer.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

/// A piece of one line drawn with one font in one direction.
struct TextRun {
    std::string utf8;  ///< in logical order; SDL_ttf lays out a right-to-left run itself
    FontFace face = FontFace::Latin;
    bool rightToLeft = false;
    const char* script = "Zyyy";  ///< ISO 15924 tag handed to HarfBuzz
    int xPx = 0;                  ///< left edge within the line
    int widthPx = 0;
    size_t begin = 0;             ///< index of its first character in the laid-out text (code points)
};

struct TextLine {
    std::vector<TextRun> runs;  ///< in visual order, left to right
    int widthPx = 0;
    bool rightToLeft = false;  ///< base direction of the paragraph the line belongs to
    size_t begin = 0;          ///< its characters in the laid-out text (code points; carriage returns
    size_t end = 0;            ///< dropped), trailing spaces excluded
};

struct TextLayout {
    std::vector<TextLine> lines;
    int widthPx = 0;
    int heightPx = 0;
    int ascentPx = 0;       ///< baseline below the top of each line
    int lineHeightPx = 0;   ///< ascent plus descent of the tallest font used
    int lineAdvancePx = 0;  ///< line height times the style's line spacing
};

class SdlText {
public:
    /// Fonts come from fontDir. renderer may be null for measuring only; it must outlive this object.
    SdlText(const std::string& fontDir, SDL_Renderer* renderer, ILog* log = nullptr);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    /// Wrapped size in pixels; a maxWidth of 0 or less means no limit.
    Vec2 Measure(const std::string& utf8, const TextStyle& style, float maxWidth);
    /// Draws into the renderer's current target, aligned inside box, wrapped at box.w when style.wrap.
    void Draw(const std::string& utf8, const TextStyle& style, const RectF& box, Color color);
    /// The rectangle Draw gives the lines (whole pixels, as drawn).
    RectF Bounds(const std::string& utf8, const TextStyle& style, const RectF& box);
    /// The cached layout (lines and runs); valid until the next EndFrame.
    const TextLayout& Layout(const std::string& utf8, const TextStyle& style, float maxWidth);
    /// The lines Draw draws in box, with their characters' positions on screen.
    std::vector<TextLineBox> LayOut(const std::string& utf8, const TextStyle& style, const RectF& box);
    /// True when some font of the fallback chain has a glyph for every visible character.
    bool CanRender(const std::string& utf8);
    /// The face the first character of the text is drawn with (emoji sequences included).
    FontFace FaceOf(const std::string& utf8, const TextStyle& style);

    /// Advances the frame count and drops layouts and textures not used for EVICT_AFTER_FRAMES frames.
    void EndFrame();
    size_t CachedLayoutCount() const { return cache_.size(); }

    static constexpr uint64_t EVICT_AFTER_FRAMES = 120;

private:
    struct Entry {
        TextLayout layout;
        TexturePtr texture;       ///< white glyphs, tinted at draw time
        TexturePtr colorTexture;  ///< glyphs with colours of their own (emoji), if any
        TextAlignH textureAlign = TextAlignH::Left;
        int texturePadTopPx = 0;  ///< room above the first line for fonts taller than the line box
        bool bold = false;
        int sizePx = 0;
        uint64_t lastUsedFrame = 0;
    };

    Entry& Find(const std::string& utf8, const TextStyle& style, float maxWidth);
    TextLayout Build(const std::string& utf8, const TextStyle& style, int maxWidthPx);
    /// Makes the entry's textures for an alignment; false when it has nothing to draw.
    bool RenderTextures(Entry& entry, TextAlignH align);
    /// Where Draw puts the layout's top-left corner in box (whole pixels).
    static SDL_Point Origin(const TextLayout& layout, const TextStyle& style, const RectF& box);

    SdlFonts fonts_;
    SDL_Renderer* renderer_;
    ILog* log_;
    std::unordered_map<std::string, Entry> cache_;
    uint64_t frame_ = 0;
};

}  // namespace platform::sdl
