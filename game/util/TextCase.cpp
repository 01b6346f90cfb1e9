#include "TextCase.h"

#include "engine/Utf8.h"

namespace game::util {
namespace {

/// Latin Extended-A letters that do not follow the even-upper, odd-lower pairing.
bool IsUnpairedExtendedA(char32_t c) { return c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F; }

/// In 0x139-0x148 and 0x179-0x17E the pairs start on an odd code point.
bool OddPaired(char32_t c) { return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E); }

template <class F>
std::string Map(const std::string& in, F f) {
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const engine::utf8::CodePoint c = engine::utf8::DecodeAt(in, i);
        // Malformed bytes pass through as they are; only letters change.
        const char32_t mapped = c.valid ? f(c.value) : c.value;
        if (!c.valid || mapped == c.value) {
            out.append(in, i, c.length);
        } else {
            engine::utf8::Append(out, mapped);
        }
        i += c.length;
    }
    return out;
}

}  // namespace

char32_t TextCase::UpperOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F && !IsUnpairedExtendedA(c)) {
        const bool lower = OddPaired(c) ? (c % 2 == 0) : (c % 2 == 1);
        return lower ? c - 1 : c;
    }
    if (c == 0x1A1 || c == 0x1B0) return c - 1;  // ơ ư
    if (c >= 0x1EA0 && c <= 0x1EF9 && c % 2 == 1) return c - 1;  // Vietnamese letters with tones
    return c;
}

char32_t TextCase::LowerOf(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F && !IsUnpairedExtendedA(c)) {
        const bool upper = OddPaired(c) ? (c % 2 == 1) : (c % 2 == 0);
        return upper ? c + 1 : c;
    }
    if (c == 0x1A0 || c == 0x1AF) return c + 1;
    if (c >= 0x1EA0 && c <= 0x1EF9 && c % 2 == 0) return c + 1;
    return c;
}

std::string TextCase::Upper(const std::string& utf8) { return Map(utf8, UpperOf); }
std::string TextCase::Lower(const std::string& utf8) { return Map(utf8, LowerOf); }

}  // namespace game::util
