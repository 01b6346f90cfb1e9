#pragma once
// The few character classes that text layout needs to choose fonts and breaks. Decoding and
// user-perceived characters come from engine/Utf8.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl {

constexpr bool IsArabic(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE);
}
constexpr bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF);
}
constexpr bool IsKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}
constexpr bool IsHan(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}
/// CJK punctuation, full-width forms and other ideographic-width symbols.
constexpr bool IsCjkSymbol(char32_t c) {
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF65) || (c >= 0xFFE0 && c <= 0xFFEF);
}
constexpr bool IsCjk(char32_t c) { return IsHan(c) || IsKana(c) || IsHangul(c) || IsCjkSymbol(c); }
/// Characters a line may break before and after without a space (Chinese and Japanese writing).
constexpr bool IsBreakAnywhere(char32_t c) { return IsHan(c) || IsKana(c) || IsCjkSymbol(c); }
/// Closing punctuation and marks that must not start a line; they stay with the character before.
bool IsNoBreakBefore(char32_t c);
/// Opening brackets and quotes that must not end a line; they stay with the character after.
bool IsNoBreakAfter(char32_t c);
/// Spaces, digits and punctuation that every font has; they keep the font of the run they are in.
bool IsNeutral(char32_t c);
/// Spaces a line may break at. No-break spaces (U+00A0, U+2007, U+202F) glue their neighbours
/// together, as in "10 km" or French "Quoi ?", and count as ordinary characters here.
constexpr bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

/// ISO 15924 tag for HarfBuzz ("Arab", "Latn", ...) of the first character with a clear script.
const char* ScriptTag(std::u32string_view text);

}  // namespace platform::sdl
