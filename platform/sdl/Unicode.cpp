#include "platform/sdl/Unicode.h"

namespace platform::sdl {

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t size = utf8.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        int extra = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, code = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, code = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, code = lead & 0x07, minimum = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= size || (bytes[j] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (bytes[j] & 0x3F);
        }
        if (!ok || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(0xFFFD);
            i = j;  // a truncated sequence resumes at the byte that broke it, which is always past i
            continue;
        }
        out.push_back(code);
        i = j;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

bool IsNoBreakBefore(char32_t c) {
    static constexpr std::u32string_view CLOSERS =
        U"、。，．：；！？）］｝」』】〕〉》〙〗ー〜ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ・…‥,.:;!?)]}%";
    return CLOSERS.find(c) != std::u32string_view::npos;
}

bool IsNoBreakAfter(char32_t c) {
    static constexpr std::u32string_view OPENERS = U"（［｛「『【〔〈《〘〖“‘([{";
    return OPENERS.find(c) != std::u32string_view::npos;
}

bool IsAttached(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) ||
           c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED) || (c >= 0x08D3 && c <= 0x08FF) ||
           (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0x3099 && c <= 0x309A) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) ||
           c == 0xFEFF || (c >= 0xE0100 && c <= 0xE01EF);
}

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
        if (IsKana(c)) return c >= 0x30A0 ? "Kana" : "Hira";
        if (IsHan(c)) return "Hani";
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0x00C0 && c <= 0x024F) ||
            (c >= 0x1E00 && c <= 0x1EFF)) {
            return "Latn";
        }
        if (c >= 0x0370 && c <= 0x03FF) return "Grek";
        if (c >= 0x0400 && c <= 0x04FF) return "Cyrl";
    }
    return "Zyyy";
}

}  // namespace platform::sdl
