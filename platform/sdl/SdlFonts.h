#pragma once
// The font files of the text renderer, opened per face, weight and pixel size on first use.

#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/ILog.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

/// A font file's bytes, read once and shared by every size and face opened from it. Mapped where the
/// system can (only the parts FreeType reads become resident, and no file handle stays open),
/// otherwise read into memory.
class FontFileData {
public:
    /// nullptr when the file cannot be read.
    static std::shared_ptr<FontFileData> Open(const std::string& path);
    ~FontFileData();
    FontFileData(const FontFileData&) = delete;
    FontFileData& operator=(const FontFileData&) = delete;
    const void* Data() const { return data_; }
    size_t Size() const { return size_; }

private:
    FontFileData() = default;
    const void* data_ = nullptr;
    size_t size_ = 0;
    bool mapped_ = false;
};

/// One typeface of the fallback chain. The three CJK values are regional faces of one collection file.
/// Emoji is the colour emoji font (bitmaps at one fixed size, scaled to the text size when drawn);
/// EmojiText the monochrome one, for emoji the colour font lacks and for text-style symbols.
enum class FontFace { Latin, Arabic, CjkJapanese, CjkKorean, CjkChinese, Symbols, Symbols2, DejaVu, Emoji, EmojiText };
inline constexpr int FONT_FACE_COUNT = 10;

class SdlFonts {
public:
    /// fontDir holds the packaged fonts; optional symbol fonts are also looked for in the system folders.
    explicit SdlFonts(const std::string& fontDir, ILog* log = nullptr);
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    /// Font of the face at a pixel size, or nullptr when its file is missing. Owned by this set; the
    /// pointer stays valid until a later Get evicts it, so use it at once. A bitmap face comes at its
    /// fixed size whatever the size asked for: measure and draw it times Scale.
    TTF_Font* Get(FontFace face, bool bold, int sizePx);
    /// What the face's metrics and glyph images are multiplied by at a pixel size: 1 for outline
    /// fonts, size / strike size for a bitmap font such as the colour emoji.
    float Scale(FontFace face, int sizePx);
    /// True for a face whose glyphs carry their own colours (the text colour does not tint them).
    static bool IsColor(FontFace face) { return face == FontFace::Emoji; }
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
        FontPtr font;
        uint64_t lastUse = 0;
    };
    using Key = std::tuple<int, bool, int>;

    /// The largest fixed bitmap size of a font without outlines; ppem 0 for outline fonts.
    struct Strike {
        int index = 0;
        int ppem = 0;
    };

    long CollectionIndex(FontFace face, bool bold);
    /// Opens a font of the file at a size from its shared bytes; nullptr on failure.
    TTF_Font* OpenFromFile(const std::string& path, int sizePx, long index);
    const Strike& StrikeOf(FontFace face);

    ILog* log_;
    std::string fontDir_;
    std::array<std::array<bool, 2>, FONT_FACE_COUNT> missingLogged_{};
    std::array<FaceFile, FONT_FACE_COUNT> files_;
    std::array<std::array<long, 3>, 2> cjkIndex_{};  ///< [bold][JP, KR, SC] face index in the collection
    std::array<bool, 2> cjkIndexKnown_{};
    std::array<Strike, FONT_FACE_COUNT> strikes_{};
    std::array<bool, FONT_FACE_COUNT> strikeKnown_{};
    std::map<Key, OpenFont> open_;
    std::map<Key, bool> failed_;
    /// Every font file read so far, by path; a file is read on the first font asked of it, so the
    /// large CJK collections stay unread until a CJK character is drawn.
    std::map<std::string, std::shared_ptr<FontFileData>> fileData_;
    uint64_t useCounter_ = 0;
    bool ttfReady_ = false;
};

}  // namespace platform::sdl
