#pragma once
// The font files of the text renderer, opened per face, weight and pixel size on first use.

#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/ILog.h"

namespace platform::sdl {

/// One typeface of the fallback chain. The three CJK values are regional faces of one collection file.
enum class FontFace { Latin, Arabic, CjkJapanese, CjkKorean, CjkChinese, Symbols, Symbols2, DejaVu };
inline constexpr int FONT_FACE_COUNT = 8;

class SdlFonts {
public:
    /// fontDir holds the packaged fonts; optional symbol fonts are also looked for in the system folders.
    explicit SdlFonts(const std::string& fontDir, ILog* log = nullptr);
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    /// Font of the face at a pixel size, or nullptr when its file is missing. Owned by this set; the
    /// pointer stays valid until a later Get evicts it, so use it at once.
    TTF_Font* Get(FontFace face, bool bold, int sizePx);
    /// True when the face's font has a glyph for the code point.
    bool Provides(FontFace face, bool bold, int sizePx, char32_t codePoint);
    bool Available(FontFace face) const;

    /// More open fonts than this and the least recently used is closed (the CJK collection is large).
    static constexpr size_t MAX_OPEN_FONTS = 48;

private:
    struct FaceFile {
        std::string regular;
        std::string bold;  ///< empty: the regular file is drawn with synthetic bold
    };
    struct OpenFont {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };
    using Key = std::tuple<int, bool, int>;

    long CollectionIndex(FontFace face, bool bold);

    ILog* log_;
    std::string fontDir_;
    std::array<std::array<bool, 2>, FONT_FACE_COUNT> missingLogged_{};
    std::array<FaceFile, FONT_FACE_COUNT> files_;
    std::array<std::array<long, 3>, 2> cjkIndex_{};  ///< [bold][JP, KR, SC] face index in the collection
    std::array<bool, 2> cjkIndexKnown_{};
    std::map<Key, OpenFont> open_;
    std::map<Key, bool> failed_;
    uint64_t useCounter_ = 0;
    bool ttfReady_ = false;
};

}  // namespace platform::sdl
