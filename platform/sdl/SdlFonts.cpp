/*
 * Finds the font files of each face once, at construction, then opens sized SDL_ttf fonts on
 * demand and keeps them in a least recently used cache. Get drives the work: StrikeOf settles
 * whether the face is a bitmap font, CollectionIndex picks the regional face of a CJK collection,
 * and OpenFromFile opens the font over bytes shared through fileData_. Failed reads and failed
 * opens are remembered too, so they are not tried again. An open font keeps reading from the
 * shared bytes, so it has to close before they are released.
 */
#include "platform/sdl/SdlFonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string_view>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define TOBRELIN_MAP_FONTS 1
#endif

#include "platform/sdl/SdlLog.h"

namespace platform::sdl {
namespace {

// The packaged copy wins, then the system folders in the order given; an empty string means not
// found. Passing an error_code makes a folder that cannot be examined count as a miss instead of
// throwing.
std::string FindFile(const std::string& fontDir, std::string_view name, std::initializer_list<const char*> systemDirs) {
    std::error_code error;
    const std::filesystem::path packaged = std::filesystem::path(fontDir) / name;
    if (std::filesystem::exists(packaged, error)) return packaged.string();
    for (const char* dir : systemDirs) {
        const std::filesystem::path system = std::filesystem::path(dir) / name;
        if (std::filesystem::exists(system, error)) return system.string();
    }
    return {};
}

// Names the file for Get's missing-font warning. The default branch serves the three CJK faces;
// the symbol faces and DejaVu do not reach it, because Get warns only about packaged faces.
const char* FaceFileName(FontFace face, bool bold) {
    switch (face) {
        case FontFace::Latin: return bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf";
        case FontFace::Arabic: return bold ? "NotoSansArabic-Bold.ttf" : "NotoSansArabic-Regular.ttf";
        case FontFace::Emoji: return "NotoColorEmoji.ttf";
        case FontFace::EmojiText: return "Symbola_hint.ttf";
        default: return bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc";
    }
}

bool IsCollectionFace(FontFace face) {
    return face == FontFace::CjkJapanese || face == FontFace::CjkKorean || face == FontFace::CjkChinese;
}

}  // namespace

std::shared_ptr<FontFileData> FontFileData::Open(const std::string& path) {
    std::shared_ptr<FontFileData> file(new FontFileData());
#ifdef TOBRELIN_MAP_FONTS
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    // Mapping zero bytes is an error, so an empty file skips this and is turned down by the read
    // below.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        void* mapped = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            file->data_ = mapped;
            file->size_ = static_cast<size_t>(info.st_size);
            file->mapped_ = true;
        }
    }
    ::close(fd);  // the mapping stays valid without it
    // A failed mapping falls through to the plain read with mapped_ still false, which tells the
    // destructor how to release the bytes.
    if (file->mapped_) return file;
#endif
    // No mapping: the whole file in memory.
    SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
    if (source == nullptr) return nullptr;
    size_t size = 0;
    void* bytes = SDL_LoadFile_RW(source, &size, /*freesrc=*/1);
    // An empty file can still come back as an allocated buffer, so it is freed here; SDL_free
    // accepts null.
    if (bytes == nullptr || size == 0) {
        SDL_free(bytes);
        return nullptr;
    }
    file->data_ = bytes;
    file->size_ = size;
    return file;
}

FontFileData::~FontFileData() {
#ifdef TOBRELIN_MAP_FONTS
    // The release must match how Open got the bytes: munmap with the mapped length, or SDL_free
    // for a buffer that SDL allocated.
    if (mapped_) {
        ::munmap(const_cast<void*>(data_), size_);
        return;
    }
#endif
    SDL_free(const_cast<void*>(data_));
}

TTF_Font* SdlFonts::OpenFromFile(const std::string& path, int sizePx, long index) {
    auto found = fileData_.find(path);
    // A failed read is stored as a null entry, so each path is read at most once while this object
    // lives.
    if (found == fileData_.end()) found = fileData_.emplace(path, FontFileData::Open(path)).first;
    const std::shared_ptr<FontFileData>& file = found->second;
    if (!file) {
        // SDL_ttf has not been called at this point, so the error text that Get logs has to be set
        // by hand.
        TTF_SetError("cannot read %s", path.c_str());
        return nullptr;
    }
    // The bytes outlive every font opened from them: fonts close before fileData_ goes.
    SDL_RWops* source = SDL_RWFromConstMem(file->Data(), static_cast<int>(file->Size()));
    if (source == nullptr) return nullptr;
    // The font takes over the stream and closes it with itself, or at once if opening fails.
    // Closing a constant-memory stream leaves the bytes alone, so other fonts can go on sharing
    // them.
    return TTF_OpenFontIndexRW(source, /*freesrc=*/1, sizePx, index);
}

SdlFonts::SdlFonts(const std::string& fontDir, ILog* log) : log_(log), fontDir_(fontDir) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        WriteLog(log_, LogLevel::Error, std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
    int hbMajor = 0, hbMinor = 0, hbPatch = 0;
    TTF_GetHarfBuzzVersion(&hbMajor, &hbMinor, &hbPatch);
    // SDL_ttf reports version 0.0.0 when it was built without HarfBuzz.
    if (hbMajor == 0 && hbMinor == 0) {
        WriteLog(log_, LogLevel::Warning, "SDL_ttf has no HarfBuzz: Arabic letters will not join");
    }

    // The packaged fonts come only from the asset folder, so every machine draws the same text; the
    // symbol fonts are a last resort and may come from the system.
    const auto packaged = [&](const char* name) { return FindFile(fontDir, name, {}); };
    const auto optional = [&](const char* name) {
        return FindFile(fontDir, name, {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/truetype/dejavu"});
    };
    const FaceFile latin{packaged("NotoSans-Regular.ttf"), packaged("NotoSans-Bold.ttf")};
    const FaceFile arabic{packaged("NotoSansArabic-Regular.ttf"), packaged("NotoSansArabic-Bold.ttf")};
    const FaceFile cjk{packaged("NotoSansCJK-Regular.ttc"), packaged("NotoSansCJK-Bold.ttc")};
    files_[static_cast<int>(FontFace::Latin)] = latin;
    files_[static_cast<int>(FontFace::Arabic)] = arabic;
    // All three regions name the same pair of files; only the index from CollectionIndex tells
    // them apart.
    files_[static_cast<int>(FontFace::CjkJapanese)] = cjk;
    files_[static_cast<int>(FontFace::CjkKorean)] = cjk;
    files_[static_cast<int>(FontFace::CjkChinese)] = cjk;
    files_[static_cast<int>(FontFace::Symbols)] = {optional("NotoSansSymbols-Regular.ttf"),
                                                   optional("NotoSansSymbols-Bold.ttf")};
    files_[static_cast<int>(FontFace::Symbols2)] = {optional("NotoSansSymbols2-Regular.ttf"), {}};
    files_[static_cast<int>(FontFace::DejaVu)] = {optional("DejaVuSans.ttf"), optional("DejaVuSans-Bold.ttf")};
    files_[static_cast<int>(FontFace::Emoji)] = {packaged("NotoColorEmoji.ttf"), {}};
    files_[static_cast<int>(FontFace::EmojiText)] = {packaged("Symbola_hint.ttf"), {}};
}

SdlFonts::~SdlFonts() {
    open_.clear();  // every font goes before the bytes it reads and before SDL_ttf stops
    fileData_.clear();
    if (ttfReady_) TTF_Quit();
}

// Goes by the regular file alone: a face with just a bold file counts as unavailable, and an
// available one may still fail to open.
bool SdlFonts::Available(FontFace face) const { return !files_[static_cast<int>(face)].regular.empty(); }

// Works out the indices of all three regions on the first call for a weight and answers later
// calls from cjkIndex_. Regular and bold are separate collection files, so each weight is examined
// on its own.
long SdlFonts::CollectionIndex(FontFace face, bool bold) {
    const int slot = face == FontFace::CjkJapanese ? 0 : face == FontFace::CjkKorean ? 1 : 2;
    const int weight = bold ? 1 : 0;
    if (!cjkIndexKnown_[weight]) {
        cjkIndexKnown_[weight] = true;
        // Noto's collection lists JP, KR, SC, TC, HK; read the family names rather than trust the order.
        cjkIndex_[weight] = {0, 1, 2};
        const FaceFile& file = files_[static_cast<int>(FontFace::CjkChinese)];
        const std::string& path = bold && !file.bold.empty() ? file.bold : file.regular;
        // This font only serves to count the faces in the file. If it cannot open, the assumed
        // order 0, 1, 2 stands.
        if (FontPtr probe{OpenFromFile(path, 12, 0)}) {
            const long faces = TTF_FontFaces(probe.get());
            probe.reset();
            std::array<bool, 3> found{};
            for (long index = 0; index < faces; ++index) {
                const FontPtr font{OpenFromFile(path, 12, index)};
                if (!font) continue;
                const char* name = TTF_FontFaceFamilyName(font.get());
                const std::string family = name != nullptr ? name : "";
                // Monospaced families can end in the same region suffix, as in "Noto Sans Mono CJK
                // JP", and would otherwise be taken for the proportional face.
                if (family.find("Mono") != std::string::npos) continue;
                const std::array<const char*, 3> suffixes{" JP", " KR", " SC"};
                for (int s = 0; s < 3; ++s) {
                    // The last three characters decide, and the first match wins: a family ending
                    // in " KR" at index 1 sets slot 1 to 1. A region without a match keeps its
                    // assumed index.
                    if (!found[s] && family.size() >= 3 && family.compare(family.size() - 3, 3, suffixes[s]) == 0) {
                        cjkIndex_[weight][s] = index;
                        found[s] = true;
                    }
                }
            }
        }
    }
    return cjkIndex_[weight][slot];
}

const SdlFonts::Strike& SdlFonts::StrikeOf(FontFace face) {
    const int slot = static_cast<int>(face);
    if (!strikeKnown_[slot]) {
        // Marked before probing, so a missing or unreadable file is not probed again. Its strike
        // keeps ppem 0, which callers treat like an outline font.
        strikeKnown_[slot] = true;
        // SDL_ttf opens a font without outlines at one of its fixed sizes (the size argument is the
        // strike's index) and tells neither its pixel size nor whether it has outlines; FreeType does.
        FT_Library library = nullptr;
        const std::string& path = files_[slot].regular;
        if (!path.empty() && FT_Init_FreeType(&library) == 0) {
            FT_Face ftFace = nullptr;
            // Goes through the same map as OpenFromFile, so the bytes read for this probe are
            // reused when the font is opened.
            const std::shared_ptr<FontFileData>& file =
                fileData_.count(path) != 0 ? fileData_[path] : (fileData_[path] = FontFileData::Open(path));
            if (file && FT_New_Memory_Face(library, static_cast<const FT_Byte*>(file->Data()),
                                           static_cast<FT_Long>(file->Size()), 0, &ftFace) == 0) {
                if (!FT_IS_SCALABLE(ftFace)) {
                    for (int i = 0; i < ftFace->num_fixed_sizes; ++i) {
                        const FT_Bitmap_Size& size = ftFace->available_sizes[i];
                        // y_ppem is in 26.6 fixed point, 64 units to a pixel; adding 32 before the
                        // shift rounds to the nearest pixel. For example 1570 becomes 1602 >> 6 =
                        // 25. A strike without a y_ppem falls back to its height.
                        const int ppem = size.y_ppem > 0 ? static_cast<int>((size.y_ppem + 32) >> 6) : size.height;
                        if (ppem > strikes_[slot].ppem) strikes_[slot] = {i, ppem};
                    }
                }
                FT_Done_Face(ftFace);
            }
            FT_Done_FreeType(library);
        }
    }
    return strikes_[slot];
}

// With a strike of 100 pixels, a request for 25 gives 0.25. Outline fonts are opened at the
// requested size itself and need no scaling.
float SdlFonts::Scale(FontFace face, int sizePx) {
    const Strike& strike = StrikeOf(face);
    return strike.ppem > 0 ? static_cast<float>(sizePx) / static_cast<float>(strike.ppem) : 1.0f;
}

TTF_Font* SdlFonts::Get(FontFace face, bool bold, int sizePx) {
    if (!ttfReady_) return nullptr;
    const Strike& strike = StrikeOf(face);
    if (strike.ppem > 0) {
        // One open font serves every size; bitmaps get no synthetic bold.
        bold = false;
        sizePx = strike.index;
    }
    const FaceFile& file = files_[static_cast<int>(face)];
    const bool packagedFace = face != FontFace::Symbols && face != FontFace::Symbols2 && face != FontFace::DejaVu;
    const bool syntheticBoldOnly = face == FontFace::Emoji || face == FontFace::EmojiText;
    // Warns once per face and weight. A missing bold file counts only where one is expected, so
    // the emoji faces are exempt. With the regular file present this is just a notice, and
    // synthetic bold is used below.
    if (packagedFace && (file.regular.empty() || (bold && file.bold.empty() && !syntheticBoldOnly)) &&
        !missingLogged_[static_cast<int>(face)][bold ? 1 : 0]) {
        // Logged on first need, so a renderer used only for images stays quiet.
        missingLogged_[static_cast<int>(face)][bold ? 1 : 0] = true;
        WriteLog(log_, LogLevel::Warning,
                 std::string("font missing in ") + fontDir_ + ": " + FaceFileName(face, bold));
    }
    if (!Available(face)) return nullptr;
    // Built after the bitmap adjustment above, so every size and weight of a bitmap face shares
    // one key.
    const Key key{static_cast<int>(face), bold, sizePx};
    if (auto found = open_.find(key); found != open_.end()) {
        found->second.lastUse = ++useCounter_;
        return found->second.font.get();
    }
    if (failed_.count(key) != 0) return nullptr;

    const bool synthetic = bold && file.bold.empty();
    const std::string& path = bold && !synthetic ? file.bold : file.regular;
    // The index has to belong to the file being opened: synthetic bold reads the regular
    // collection, so it asks for the regular index.
    const long index = IsCollectionFace(face) ? CollectionIndex(face, bold && !synthetic) : 0;
    // SDL_ttf's default 72 dpi makes one point one pixel, so the size is the em size in pixels.
    TTF_Font* font = OpenFromFile(path, sizePx, index);
    if (font == nullptr) {
        WriteLog(log_, LogLevel::Warning, "font could not open: " + path + ": " + TTF_GetError());
        failed_[key] = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (synthetic) TTF_SetFontStyle(font, TTF_STYLE_BOLD);

    // Evicting before inserting means the new font cannot be its own victim. With 48 open, the one
    // with the smallest lastUse is closed, leaving 47, and the new one makes 48 again. Pointers to
    // the closed font become invalid.
    if (open_.size() >= MAX_OPEN_FONTS) {
        auto oldest = open_.begin();
        for (auto it = open_.begin(); it != open_.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        open_.erase(oldest);
    }
    open_[key] = {FontPtr(font), ++useCounter_};
    return font;
}

// Goes through Get, so a mere query can open a font and evict another, ending the life of a
// pointer fetched earlier. A font that cannot be opened provides nothing.
bool SdlFonts::Provides(FontFace face, bool bold, int sizePx, char32_t codePoint) {
    TTF_Font* font = Get(face, bold, sizePx);
    return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
}

}  // namespace platform::sdl
