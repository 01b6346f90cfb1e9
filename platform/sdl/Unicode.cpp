/*
 * Classifies characters by fixed ranges and short lists, so line breaking and font choice need no
 * Unicode tables.
 */
#include "platform/sdl/Unicode.h"

namespace platform::sdl {

bool IsNoBreakBefore(char32_t c) {
    static constexpr std::u32string_view CLOSERS =
        U"、。，．：；！？）］｝」』】〕〉》〙〗ー〜ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ・…‥,.:;!?)]}%";
    return CLOSERS.find(c) != std::u32string_view::npos;
}

bool IsNoBreakAfter(char32_t c) {
    static constexpr std::u32string_view OPENERS = U"（［｛「『【〔〈《〘〖“‘([{";
    return OPENERS.find(c) != std::u32string_view::npos;
}

// Below 0x80 the letters alone are not neutral, so digits and brackets stay in the run around
// them.
bool IsNeutral(char32_t c) {
    if (c < 0x80) {
        return !((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'));
    }
    return c == 0x00A0 || (c >= 0x2000 && c <= 0x206F);
}

const char* ScriptTag(std::u32string_view text) {
    for (char32_t c : text) {
        if (IsArabic(c)) return "Arab";
        if (IsHangul(c)) return "Hang";
        // The split at 0x30A0 also sends the small extensions at 0x31F0 and the half-width forms
        // to "Kana".
        if (IsKana(c)) return c >= 0x30A0 ? "Kana" : "Hira";
        if (IsHan(c)) return "Hani";
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0x00C0 && c <= 0x024F) ||
            (c >= 0x1E00 && c <= 0x1EFF)) {
            return "Latn";
        }
        if (c >= 0x0370 && c <= 0x03FF) return "Grek";
        if (c >= 0x0400 && c <= 0x04FF) return "Cyrl";
    }
    // Text such as "10 %" ends here, with no clear script.
    return "Zyyy";
}

}  // namespace platform::sdl
