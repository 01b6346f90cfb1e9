/*
 * Decodes and encodes UTF-8 and finds the boundaries of the characters a reader sees. DecodeAt is
 * the base of the functions that read byte strings: for an offset inside the text it always
 * consumes at least one byte, even from malformed input, which is what lets their loops end. The
 * cluster functions feed code points to a ClusterState, which classes them through BreakOf and
 * remembers just enough of the past to apply the boundary rules. Property tests search sorted
 * range tables. Offsets are in bytes for std::string_view and in code points for
 * std::u32string_view.
 */
#include "Utf8.h"

#include <algorithm>
#include <iterator>

namespace engine::utf8 {
namespace {

// Both ends are included. A table of these must be in ascending order without overlaps, as
// InRanges relies on a binary search.
struct CodePointRange {
    char32_t first;
    char32_t last;
};

#include "Utf8Tables.inc"

template <size_t N>
bool InRanges(const CodePointRange (&ranges)[N], char32_t c) {
    const auto* end = std::end(ranges);
    // Finds the first range starting after c, so only the one before it can hold c. With ranges 10
    // to 20 and 30 to 40, c = 25 stops at the second, and the first ends at 20, so the answer is
    // no.
    const auto* it = std::upper_bound(std::begin(ranges), end, c,
                                      [](char32_t value, const CodePointRange& range) { return value < range.first; });
    return it != std::begin(ranges) && c <= std::prev(it)->last;
}

// ---------------------------------------------------------------------------------------------
// Grapheme cluster boundaries (Unicode's extended grapheme clusters: UAX #29, rules GB3 to GB13).

enum class Break { Other, CR, LF, Control, Extend, ZWJ, RegionalIndicator, Prepend, SpacingMark, L, V, T, LV, LVT };

constexpr char32_t HANGUL_SYLLABLE_FIRST = 0xAC00;
constexpr char32_t HANGUL_SYLLABLE_LAST = 0xD7A3;
// Counts the 27 trailing consonants plus the case of none, so every 28th syllable from the first
// is LV: U+AC00 and U+AC1C are LV, U+AC01 is LVT.
constexpr char32_t HANGUL_TRAILING_COUNT = 28;

Break BreakOf(char32_t c) {
    if (c == U'\r') return Break::CR;
    if (c == U'\n') return Break::LF;
    if (c < 0x7F) return c < 0x20 ? Break::Control : Break::Other;  // the common case, no table
    if (c == ZERO_WIDTH_JOINER) return Break::ZWJ;
    if (IsRegionalIndicator(c)) return Break::RegionalIndicator;
    if (c >= HANGUL_SYLLABLE_FIRST && c <= HANGUL_SYLLABLE_LAST) {
        return (c - HANGUL_SYLLABLE_FIRST) % HANGUL_TRAILING_COUNT == 0 ? Break::LV : Break::LVT;
    }
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0xA960 && c <= 0xA97C)) return Break::L;
    if ((c >= 0x1160 && c <= 0x11A7) || (c >= 0xD7B0 && c <= 0xD7C6)) return Break::V;
    if ((c >= 0x11A8 && c <= 0x11FF) || (c >= 0xD7CB && c <= 0xD7FB)) return Break::T;
    if (InRanges(EXTEND_RANGES, c)) return Break::Extend;
    if (InRanges(CONTROL_RANGES, c)) return Break::Control;
    if (InRanges(SPACING_MARK_RANGES, c)) return Break::SpacingMark;
    if (InRanges(PREPEND_RANGES, c)) return Break::Prepend;
    return Break::Other;
}

/// What the rules remember of the cluster so far.
class ClusterState {
public:
    explicit ClusterState(char32_t first) { Take(first, BreakOf(first)); }

    /// True when a boundary lies before c; otherwise c joins the cluster.
    bool BreaksBefore(char32_t c) {
        const Break next = BreakOf(c);
        const bool boundary = IsBoundary(next, c);
        if (boundary) {
            *this = ClusterState(c);
        } else {
            Take(c, next);
        }
        return boundary;
    }

private:
    void Take(char32_t c, Break kind) {
        const bool pictograph = IsExtendedPictographic(c);
        // GB11 looks back over Extend* ZWJ to a pictograph.
        if (pictograph) {
            pictographRun_ = true;
        } else if (kind != Break::Extend && kind != Break::ZWJ) {
            pictographRun_ = false;
        }
        // Must be set before the run is cleared below. One joiner after a pictograph sets it; a
        // second joiner in a row finds the run cleared and unsets it, as GB11 allows only one.
        zwjAfterPictograph_ = kind == Break::ZWJ && pictographRun_;
        if (kind == Break::ZWJ) pictographRun_ = false;
        regionalCount_ = kind == Break::RegionalIndicator ? regionalCount_ + 1 : 0;
        last_ = kind;
    }

    // The first rule that matches decides, so the order matters: a control character is split even
    // from a combining mark after it, because GB4 is tested ahead of GB9.
    bool IsBoundary(Break next, char32_t c) const {
        const Break prev = last_;
        if (prev == Break::CR && next == Break::LF) return false;                                   // GB3
        if (prev == Break::CR || prev == Break::LF || prev == Break::Control) return true;           // GB4
        if (next == Break::CR || next == Break::LF || next == Break::Control) return true;           // GB5
        if (prev == Break::L && (next == Break::L || next == Break::V || next == Break::LV || next == Break::LVT)) {
            return false;                                                                            // GB6
        }
        if ((prev == Break::LV || prev == Break::V) && (next == Break::V || next == Break::T)) return false;  // GB7
        if ((prev == Break::LVT || prev == Break::T) && next == Break::T) return false;              // GB8
        if (next == Break::Extend || next == Break::ZWJ) return false;                               // GB9
        if (next == Break::SpacingMark) return false;                                                // GB9a
        if (prev == Break::Prepend) return false;                                                    // GB9b
        if (zwjAfterPictograph_ && IsExtendedPictographic(c)) return false;                          // GB11
        if (prev == Break::RegionalIndicator && next == Break::RegionalIndicator) {
            // The count includes prev. With four indicators in a row, the second joins at count 1,
            // the third breaks at count 2 and restarts the count, and the fourth joins, giving two
            // pairs.
            return regionalCount_ % 2 == 0;                                                          // GB12, GB13
        }
        return true;                                                                                 // GB999
    }

    Break last_ = Break::Other;
    bool pictographRun_ = false;
    bool zwjAfterPictograph_ = false;
    int regionalCount_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Decoding

CodePoint DecodeAt(std::string_view text, size_t offset) {
    if (offset >= text.size()) return {};
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[offset + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1, true};
    size_t length = 0;
    char32_t value = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // Leads 0xC0 and 0xC1 are left out since they could only encode values below 0x80, which have
    // a one-byte form.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        // Stray continuation bytes and leads that no valid sequence uses are consumed one at a
        // time.
        return {REPLACEMENT_CHARACTER, 1, false};
    }
    for (size_t k = 1; k < length; ++k) {
        if (offset + k >= text.size()) return {REPLACEMENT_CHARACTER, k, false};
        const unsigned char next = byte(k);
        const unsigned char min = k == 1 ? low : 0x80;
        const unsigned char max = k == 1 ? high : 0xBF;
        // Only the good bytes before this one are consumed, so the offending byte is decoded
        // afresh: E2 82 41 yields one replacement of length 2, then the letter A.
        if (next < min || next > max) return {REPLACEMENT_CHARACTER, k, false};
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (next & 0x3Fu);
    }
    return {value, length, true};
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const CodePoint c = DecodeAt(text, i);
        out.push_back(c.value);
        i += c.length;
    }
    return out;
}

void Append(std::string& out, char32_t c) {
    // UTF-8 cannot carry surrogates or values past U+10FFFF, so this keeps the appended bytes well
    // formed for any c.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = REPLACEMENT_CHARACTER;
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

std::string Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) Append(out, c);
    return out;
}

bool IsValid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const CodePoint c = DecodeAt(text, i);
        // Tests the flag and not the value, since a properly encoded U+FFFD is valid text.
        if (!c.valid) return false;
        i += c.length;
    }
    return true;
}

std::string ReplaceInvalid(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const CodePoint c = DecodeAt(text, i);
        if (c.valid) {
            out.append(text.substr(i, c.length));
        } else {
            // The replacement takes three bytes, so the result can be longer than the input.
            Append(out, REPLACEMENT_CHARACTER);
        }
        i += c.length;
    }
    return out;
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) i += DecodeAt(text, i).length;
    return count;
}

// ---------------------------------------------------------------------------------------------
// Grapheme clusters

size_t NextGraphemeBoundary(std::string_view text, size_t offset) {
    // The offset must itself be a boundary, as the scan knows nothing of what comes before it.
    if (offset >= text.size()) return text.size();
    CodePoint c = DecodeAt(text, offset);
    // A malformed byte stands alone: it is a character of its own, never part of another.
    if (!c.valid) return offset + c.length;
    ClusterState state(c.value);
    size_t i = offset + c.length;
    while (i < text.size()) {
        c = DecodeAt(text, i);
        if (!c.valid || state.BreaksBefore(c.value)) break;
        i += c.length;
    }
    return i;
}

size_t NextGraphemeBoundary(std::u32string_view text, size_t index) {
    if (index >= text.size()) return text.size();
    ClusterState state(text[index]);
    size_t i = index + 1;
    while (i < text.size() && !state.BreaksBefore(text[i])) ++i;
    return i;
}

// Scans from the start of the text, because where a cluster begins can depend on all that precedes
// it, as with paired regional indicators; the cost grows with offset. An offset inside a cluster
// gives that cluster's start, one on a boundary gives the start of the cluster before, and 0 gives
// 0.
size_t PreviousGraphemeBoundary(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t boundary = 0;
    for (size_t i = 0; i < offset;) {
        boundary = i;
        i = NextGraphemeBoundary(text, i);
    }
    return boundary;
}

size_t GraphemeCount(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) i = NextGraphemeBoundary(text, i);
    return count;
}

size_t GraphemePrefixBytes(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t taken = 0; taken < count && i < text.size(); ++taken) i = NextGraphemeBoundary(text, i);
    return i;
}

// Cuts between clusters only: for the text a, CR, LF, b, a limit of 2 keeps three bytes, since CR
// LF counts as one.
bool TruncateGraphemes(std::string& text, size_t limit) {
    const size_t bytes = GraphemePrefixBytes(text, limit);
    if (bytes >= text.size()) return false;
    text.resize(bytes);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Properties

bool IsWhiteSpace(char32_t c) { return InRanges(WHITE_SPACE_RANGES, c); }

std::string_view TrimWhiteSpace(std::string_view text) {
    // These start crossed over, so a text of white space alone leaves begin past end and gives an
    // empty view. Malformed bytes count as content and are kept.
    size_t begin = text.size();
    size_t end = 0;
    for (size_t i = 0; i < text.size();) {
        const CodePoint c = DecodeAt(text, i);
        if (!(c.valid && IsWhiteSpace(c.value))) {
            begin = std::min(begin, i);
            end = i + c.length;
        }
        i += c.length;
    }
    // The view points into the caller's text and must not outlive it.
    return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

bool IsExtendedPictographic(char32_t c) { return c >= 0xA9 && InRanges(EXTENDED_PICTOGRAPHIC_RANGES, c); }

bool IsEmojiPresentation(char32_t c) { return c >= 0x231A && InRanges(EMOJI_PRESENTATION_RANGES, c); }

bool IsEmojiCluster(std::u32string_view cluster) {
    if (cluster.empty()) return false;
    bool emoji = false;
    for (size_t i = 1; i < cluster.size(); ++i) {
        const char32_t c = cluster[i];
        // Wins over any emoji sign before or after it in the cluster.
        if (c == TEXT_PRESENTATION_SELECTOR) return false;
        if (c == EMOJI_PRESENTATION_SELECTOR || c == COMBINING_ENCLOSING_KEYCAP || IsEmojiModifier(c) ||
            (c == ZERO_WIDTH_JOINER && i + 1 < cluster.size() && IsExtendedPictographic(cluster[i + 1]))) {
            emoji = true;
        }
    }
    const char32_t base = cluster.front();
    return emoji || IsEmojiPresentation(base) || IsRegionalIndicator(base) ||
           (base >= 0x1F000 && IsExtendedPictographic(base));
}

}  // namespace engine::utf8
