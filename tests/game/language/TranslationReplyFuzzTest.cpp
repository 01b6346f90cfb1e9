// The translation reply reader under a seeded mutation loop: the replies a service (or anyone in
// between) might send, cut, spliced, deepened and flipped, for a bounded time. Whatever comes in,
// the reader answers without crashing, and what it accepts is exactly what a plain reading of the
// reply's shape gives. For longer runs: TOBRELIN_FUZZ_SECONDS=600, or the libFuzzer target in
// tools/fuzz.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/language/TranslationReply.h"

using game::language::TranslationReply;

namespace {

/// The same rules read the slow, obvious way, with exceptions: the reference for what is accepted.
std::optional<std::vector<std::string>> ReadPlainly(const std::string& body) {
    if (body.empty() || body.size() > TranslationReply::MAX_BYTES) return std::nullopt;
    try {
        const nlohmann::json root = nlohmann::json::parse(body);
        const nlohmann::json& segments = root.at(0);
        if (!segments.is_array() || segments.empty()) return std::nullopt;
        std::vector<std::string> pieces;
        for (const auto& segment : segments) {
            if (!segment.is_array()) return std::nullopt;
            pieces.push_back(segment.at(0).get<std::string>());
        }
        return pieces;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int Depth(const nlohmann::json& value) {
    int deepest = 0;
    if (value.is_structured()) {
        for (const auto& child : value) deepest = std::max(deepest, Depth(child));
        return deepest + 1;
    }
    return 0;
}

const std::vector<std::string> SEEDS = {
    R"([[["Hallo Welt","Hello world",null,null,10]],null,"en",null,null,null,null,[]])",
    R"([[["Crème ","Cream ",null,null,3],["brûlée","brulee",null,null,3]],null,"fr"])",
    R"([[["猫","cat",null,null,1],[null,null,"Māo"]],null,"en"])",
    R"([[["\u0645\u0631\u062d\u0628\u0627","hi"]],null,"en"])",
    R"([[[""]]])",
    R"({"sentences":[{"trans":"x"}]})",
    R"([[["a\"b\\c"]],[[["deeper"]]]])",
    // The right shape with a part the reader never looks at nested past the limit.
    R"([[["ok"]],)" + std::string(40, '[') + std::string(40, ']') + "]",
};

/// One random change of text: flip, insert, delete, cut, splice from a seed, or deepen.
void Mutate(std::string& text, std::mt19937_64& random) {
    static const std::string TOKENS[] = {"[", "]", "{", "}", "\"", ",", ":", "null", "1e999", "-0", "\\u0000",
                                         "\\ud800", "\xff", "\xc3", "true", "[[[", "]]]", " ", "\"x\""};
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(random() % n); };
    switch (random() % 7) {
        case 0:
            if (!text.empty()) text[pick(text.size())] = static_cast<char>(random());
            break;
        case 1:
            text.insert(pick(text.size() + 1), TOKENS[pick(std::size(TOKENS))]);
            break;
        case 2:
            if (!text.empty()) text.erase(pick(text.size()), 1 + pick(8));
            break;
        case 3:
            text.resize(pick(text.size() + 1));
            break;
        case 4: {
            const std::string& other = SEEDS[pick(SEEDS.size())];
            const size_t from = pick(other.size());
            text.insert(pick(text.size() + 1), other.substr(from, pick(other.size() - from + 1)));
            break;
        }
        case 5: {
            const size_t levels = 1 + pick(60);
            text = std::string(levels, '[') + text + std::string(levels, ']');
            break;
        }
        default:
            if (text.size() > 1) std::swap(text[pick(text.size())], text[pick(text.size())]);
            break;
    }
}

}  // namespace

TEST(TranslationReplyFuzz, AnyMutatedReplyIsReadExactlyAsItsShapeSaysOrRefused) {
    double seconds = 1.5;
    if (const char* configured = std::getenv("TOBRELIN_FUZZ_SECONDS")) seconds = std::atof(configured);
    std::mt19937_64 random(20261225);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long runs = 0, accepted = 0, tooDeep = 0;
    while (std::chrono::steady_clock::now() < end) {
        std::string text = SEEDS[random() % SEEDS.size()];
        const int changes = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < changes; ++i) Mutate(text, random);
        ++runs;
        const auto pieces = TranslationReply::Read(text);
        const auto plain = ReadPlainly(text);
        if (pieces) {
            ++accepted;
            ASSERT_TRUE(plain.has_value()) << "accepted what a plain reading refuses: " << text;
            ASSERT_EQ(*pieces, *plain) << text;
            ASSERT_LE(Depth(nlohmann::json::parse(text)), TranslationReply::MAX_DEPTH) << text;
        } else if (plain) {
            // Refused although the shape is right: only for nesting deeper than the limit.
            ++tooDeep;
            ASSERT_GT(Depth(nlohmann::json::parse(text)), TranslationReply::MAX_DEPTH) << text;
        }
    }
    RecordProperty("runs", std::to_string(runs));
    RecordProperty("accepted", std::to_string(accepted));
    std::printf("translation reply fuzz: %ld runs in %.1f s, %ld accepted, %ld refused as too deep\n", runs, seconds,
                accepted, tooDeep);
    EXPECT_GT(accepted, 0) << "the mutations never produced a readable reply: the loop tests nothing";
}
