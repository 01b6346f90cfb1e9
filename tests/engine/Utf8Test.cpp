// Decoding, validation and user-perceived characters: the rules limits, cursors and line
// breaks rely on never to cut a character apart.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Utf8.h"

namespace utf8 = engine::utf8;

namespace {

// Four pictographs linked by three zero-width joiners: 7 code points and 25 bytes, yet one
// cluster.
const std::string FAMILY = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";  // 👨‍👩‍👧‍👦
// A flag is a pair of regional indicators, 4 bytes each; a run of them has to be split two by two.
const std::string FLAG_FR = "\U0001F1EB\U0001F1F7";                                         // 🇫🇷
const std::string THUMB_MEDIUM = "\U0001F44D\U0001F3FD";                                    // 👍🏽
const std::string HEART_EMOJI = "\u2764\uFE0F";                                             // ❤️
const std::string KEYCAP_ONE = "1\uFE0F\u20E3";                                             // 1️⃣
// A base flag, five tag characters and the closing cancel tag: seven code points that stay
// together.
const std::string FLAG_ENGLAND = "\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F";

/// The text cut at every grapheme boundary.
std::vector<std::string> Clusters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const size_t next = utf8::NextGraphemeBoundary(text, i);
        EXPECT_GT(next, i) << "no progress in '" << text << "'";
        // EXPECT_GT reports a failure but does not stop the test, so without this break a boundary
        // that does not advance would loop for ever.
        if (next <= i) break;
        out.push_back(text.substr(i, next - i));
        i = next;
    }
    return out;
}

}  // namespace

TEST(Utf8, MalformedBytesDecodeToOneReplacementPerMaximalSubpart) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string decoded;
    };
    // A maximal subpart is the longest start of a sequence that could still have become valid. E2
    // 82 is such a start, so both bytes give one U+FFFD. After E0 the next byte must be A0 to BF,
    // so in E0 80 AF each byte stands alone and gives three. The literal "a\x80" "b" is split
    // because a hex escape would otherwise take in the b as another digit.
    const std::vector<Case> cases = {
        {"ascii and two-, three-, four-byte forms", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\xA4\x93", U"a\u00E9\u20AC\U0001F913"},
        {"stray continuation byte", "a\x80" "b", U"a\uFFFDb"},
        {"overlong two-byte NUL", "\xC0\x80", U"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"truncated at the end", "x\xE2\x82", U"x\uFFFD"},
        {"truncated before ASCII", "\xF0\x9F\xA4" "z", U"\uFFFDz"},
        {"byte that never starts a sequence", "\xFF", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::Decode(c.bytes), c.decoded) << c.name;
        // Validity is derived from the expected output. This holds only while no case has a
        // genuine U+FFFD in its input, since that would be valid text.
        const bool valid = c.decoded.find(utf8::REPLACEMENT_CHARACTER) == std::u32string::npos;
        EXPECT_EQ(utf8::IsValid(c.bytes), valid) << c.name;
        EXPECT_TRUE(utf8::IsValid(utf8::ReplaceInvalid(c.bytes))) << c.name;
        // Repairing first and decoding afterwards must give the same code points as decoding the
        // raw bytes, so both paths have to agree on where a subpart ends.
        EXPECT_EQ(utf8::Decode(utf8::ReplaceInvalid(c.bytes)), c.decoded) << c.name;
        // A malformed subpart counts as one code point: "x\xE2\x82" has three bytes but a count of
        // 2.
        EXPECT_EQ(utf8::CodePointCount(c.bytes), c.decoded.size()) << c.name;
    }
    EXPECT_EQ(utf8::Encode(U"a\u00E9\u20AC\U0001F913"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\xA4\x93");
    EXPECT_EQ(utf8::Encode(std::u32string(1, char32_t{0xD800})), "\xEF\xBF\xBD") << "a lone surrogate is never written";
}

TEST(Utf8, GraphemeClustersKeepWhatAPlayerSeesAsOneCharacter) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> clusters;
    };
    // The clusters of a case, joined, give back its text. Pairs of similar cases mark the limits
    // of a rule: three regional indicators make one flag and a lone one, and a joiner links two
    // pictographs only when a pictograph comes before it, not a letter. In the malformed case the
    // accent must not attach to the bad byte.
    const std::vector<Case> cases = {
        {"plain letters", "abc", {"a", "b", "c"}},
        {"combining acute", "Cafe\u0301!", {"C", "a", "f", "e\u0301", "!"}},
        {"Vietnamese precomposed", "Vi\u1EC7t", {"V", "i", "\u1EC7", "t"}},
        {"Vietnamese with two combining marks", "Vie\u0323\u0302t", {"V", "i", "e\u0323\u0302", "t"}},
        {"Arabic letters with harakat", "\u0645\u064E\u0631\u0652\u062D\u064E\u0628\u064B\u0627",
         {"\u0645\u064E", "\u0631\u0652", "\u062D\u064E", "\u0628\u064B", "\u0627"}},
        {"Chinese", "\u65E5\u672C\u8A9E", {"\u65E5", "\u672C", "\u8A9E"}},
        {"Hangul syllables", "\uD55C\uAD6D", {"\uD55C", "\uAD6D"}},
        {"Hangul spelled in jamo", "\u1112\u1161\u11AB\u1100\u116E\u11A8", {"\u1112\u1161\u11AB", "\u1100\u116E\u11A8"}},
        {"family (joiner sequence)", "a" + FAMILY + "b", {"a", FAMILY, "b"}},
        {"two flags", FLAG_FR + "\U0001F1E9\U0001F1EA", {FLAG_FR, "\U0001F1E9\U0001F1EA"}},
        {"odd regional indicator stands alone", FLAG_FR + "\U0001F1E9", {FLAG_FR, "\U0001F1E9"}},
        {"skin-tone modifier", THUMB_MEDIUM + THUMB_MEDIUM, {THUMB_MEDIUM, THUMB_MEDIUM}},
        {"variation selector 16", HEART_EMOJI + "x", {HEART_EMOJI, "x"}},
        {"keycap", KEYCAP_ONE + "2", {KEYCAP_ONE, "2"}},
        {"tag sequence flag", FLAG_ENGLAND, {FLAG_ENGLAND}},
        {"joiner after a letter does not join the next pictograph", "a\u200D\U0001F913", {"a\u200D", "\U0001F913"}},
        {"CR LF is one break", "a\r\nb", {"a", "\r\n", "b"}},
        {"malformed byte stands alone", "e\x80\u0301", {"e", "\x80", "\u0301"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Clusters(c.text), c.clusters) << c.name;
        EXPECT_EQ(utf8::GraphemeCount(c.text), c.clusters.size()) << c.name;
        // The decoded form breaks at the same places (where decoding loses nothing).
        if (!utf8::IsValid(c.text)) continue;
        // Offsets in this form count code points, not bytes, so only the number of clusters can be
        // compared. The malformed case is left out because its bad byte becomes U+FFFD, a real
        // character that the following accent may join.
        const std::u32string decoded = utf8::Decode(c.text);
        size_t clusters = 0;
        for (size_t i = 0; i < decoded.size(); i = utf8::NextGraphemeBoundary(decoded, i)) ++clusters;
        EXPECT_EQ(clusters, c.clusters.size()) << c.name;
    }
}

TEST(Utf8, TruncationAndBackspaceTakeWholeClusters) {
    struct Case {
        const char* name;
        std::string text;
        // Counted in grapheme clusters, not in bytes or code points.
        size_t limit;
        std::string kept;
    };
    const std::string a22(22, 'a'), a23(23, 'a'), a24(24, 'a');
    // 23 letters and the family are 48 bytes but 24 clusters, so a limit of 24 keeps them all;
    // with 24 letters the family is the 25th cluster and goes as a whole. In the Vietnamese case
    // the eight kept clusters include the space, and the cut falls just before the accented
    // letter.
    const std::vector<Case> cases = {
        {"family as the 24th character stays whole", a23 + FAMILY, 24, a23 + FAMILY},
        {"family as the 25th character goes whole", a24 + FAMILY, 24, a24},
        {"second family past the limit", a22 + FAMILY + FAMILY, 24, a22 + FAMILY + FAMILY},
        {"characters after the limit", a23 + FAMILY + "b", 24, a23 + FAMILY},
        {"flag pair at the limit", a23 + FLAG_FR + FLAG_FR, 24, a23 + FLAG_FR},
        {"accent stays on its letter", std::string(23, 'x') + "e\u0301\u0302z", 24, std::string(23, 'x') + "e\u0301\u0302"},
        {"Vietnamese", "Ti\u1EBFng Vi\u1EC7t Nam", 8, "Ti\u1EBFng Vi"},
        {"Chinese", "\u6211\u7684\u725B\u724C", 3, "\u6211\u7684\u725B"},
        {"Arabic with marks", "\u0645\u064E\u0631\u0652\u062D\u064E", 2, "\u0645\u064E\u0631\u0652"},
        {"no limit reached", "short", 24, "short"},
    };
    for (const Case& c : cases) {
        // TruncateGraphemes shortens its argument in place, so it works on a copy and the original
        // stays there for comparison.
        std::string text = c.text;
        const bool cut = utf8::TruncateGraphemes(text, c.limit);
        EXPECT_EQ(text, c.kept) << c.name;
        // The return value tells whether anything was removed, not whether the limit was reached:
        // text of exactly limit clusters gives false.
        EXPECT_EQ(cut, c.kept != c.text) << c.name;
        EXPECT_LE(utf8::GraphemeCount(text), c.limit) << c.name;
    }
    const std::string typed = "ab" + THUMB_MEDIUM;
    // The thumb and its skin tone take 8 bytes, so one step back from byte 10 lands on 2. At 0 the
    // function stays at 0.
    EXPECT_EQ(utf8::PreviousGraphemeBoundary(typed, typed.size()), 2u);
    EXPECT_EQ(utf8::PreviousGraphemeBoundary(typed, 2), 1u);
    EXPECT_EQ(utf8::PreviousGraphemeBoundary(typed, 0), 0u);
    const std::string family = "x" + FAMILY;
    EXPECT_EQ(utf8::PreviousGraphemeBoundary(family, family.size()), 1u);
}

TEST(Utf8, WhiteSpaceAndEmojiClusters) {
    // Only the ends are trimmed, no-break and ideographic spaces included; the double space inside
    // the name stays.
    EXPECT_EQ(utf8::TrimWhiteSpace("\u3000 \t name with  space \u00A0\u2003\n"), "name with  space");
    EXPECT_EQ(utf8::TrimWhiteSpace(" \u00A0\u3000 "), "");
    EXPECT_EQ(utf8::TrimWhiteSpace(""), "");
    EXPECT_EQ(utf8::TrimWhiteSpace("\u200Bx"), "\u200Bx") << "a zero-width space is no white space";

    struct Case {
        std::u32string cluster;
        bool emoji;
    };
    // The selector can decide the result: U+2764 is text by default and becomes an emoji with
    // U+FE0F, while U+FE0E turns even U+1F913 into text. A digit counts only as part of a keycap.
    const std::vector<Case> cases = {
        {U"\U0001F913", true},       {U"\u23F0", true},      {U"\u2764", false}, {U"\u2764\uFE0F", true},
        {U"\U0001F1EB\U0001F1F7", true}, {U"1\uFE0F\u20E3", true}, {U"1", false},   {U"\u00A9", false},
        {U"\U0001F44D\U0001F3FD", true}, {U"\u263A\uFE0E", false}, {U"\U0001F913\uFE0E", false}, {U"a", false},
        {U"\U0001F468\u200D\U0001F469", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::IsEmojiCluster(c.cluster), c.emoji) << utf8::Encode(c.cluster);
    }
}
