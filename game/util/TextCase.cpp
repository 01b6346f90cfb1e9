#include "TextCase.h"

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
        const unsigned char b = static_cast<unsigned char>(in[i]);
        char32_t c = b;
        size_t len = 1;
        if (b >= 0xF0) {
            len = 4;
        } else if (b >= 0xE0) {
            len = 3;
        } else if (b >= 0xC0) {
            len = 2;
        }
        if (len > 1) {
            if (i + len > in.size()) {
                out.append(in, i, std::string::npos);
                break;
            }
            c = b & (0xFF >> (len + 1));
            for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(in[i + k]) & 0x3F);
        }
        const char32_t m = f(c);
        if (m == c) {
            out.append(in, i, len);
        } else if (m < 0x80) {
            out += static_cast<char>(m);
        } else if (m < 0x800) {
            out += static_cast<char>(0xC0 | (m >> 6));
            out += static_cast<char>(0x80 | (m & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (m >> 12));
            out += static_cast<char>(0x80 | ((m >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (m & 0x3F));
        }
        i += len;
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
