// The word of a turn, laid out by the SDL backend's text engine (the one the headless build and the
// window draw with): every built-in word in every language, and the longest words a player can
// type, stays clear of the timer and the finish control and on screen, on phones of several shapes.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "TurnFixture.h"
#include "game/content/LanguageTypes.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using platform::RectF;

bool Overlap(const RectF& a, const RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Inside(const RectF& inner, const RectF& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

RectF Union(const RectF& a, const RectF& b) {
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

std::string Describe(const RectF& r) {
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << "]";
    return out.str();
}

/// True when a line ends inside a space-separated word (a German compound cut in two).
bool BreaksInsideAWord(const std::string& text, const std::vector<platform::TextLineBox>& lines) {
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const size_t end = lines[i].byteEnd;
        if (end == 0 || end >= text.size()) continue;
        if (text[end] != ' ' && text[end - 1] != ' ' && text[end - 1] != '-') return true;
    }
    return false;
}

std::string ReadBuiltAsset(const std::string& relative) {
    std::ifstream in(std::string(TOBRELIN_TEST_ASSETS) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ScreenShape {
    const char* name;
    int width, height;
};

class WordLayout : public testsupport::TurnFixture {
protected:
    WordLayout() {
        for (const char* file : {"Word.json", "Fact.json", "Punishment.json", "Language.json", "Hint.json"}) {
            WriteAsset(std::string("content/") + file, ReadBuiltAsset(std::string("content/") + file));
        }
    }

    /// Starts a turn drawn by a fresh SDL offscreen renderer of the shape, in the language, and runs
    /// the intro to play.
    game::play::GameManager& PlayOn(const ScreenShape& shape, int32_t language) {
        engine_.reset();
        sdl = platform::sdl::SdlRenderer::CreateOffscreen(shape.width, shape.height, TOBRELIN_TEST_ASSETS);
        drawingRenderer = sdl.get();
        auto& manager = StartTurn(300, "Animals", R"({"language":)" + std::to_string(language) + "}");
        UntilPlay();
        return manager;
    }

    /// Puts text on screen the way a drawn word gets there and returns what is wrong with its layout.
    std::string Check(game::play::GameManager& manager, const std::string& text, bool wholeWords = true) {
        manager.listTranslatedCurrentWords = {text};
        manager.listRandomWord.clear();
        manager.SetNewWord();
        engine::ui::Text& status = *manager.txtStatus;
        if (status.text != text) return "not shown";
        const platform::TextStyle style = status.DrawStyle();
        const RectF box = status.GetNode().ScreenRect();
        const RectF lines = sdl->TextBounds(text, style, box);
        const float scale = style.sizePx / status.ResolvedFontSize();  // reference to screen pixels
        const RectF shadow{lines.x + status.shadowOffset.x * scale, lines.y - status.shadowOffset.y * scale, lines.w,
                           lines.h};
        const RectF ink = Union(lines, shadow);
        const RectF timer = manager.imgTime->GetNode().ScreenRect();
        const RectF finish = manager.btnFinish->GetNode().ScreenRect();
        const RectF screen{0, 0, static_cast<float>(sdl->Width()), static_cast<float>(sdl->Height())};
        std::string problems;
        if (lines.w <= 0 || lines.h <= 0) problems += " nothing laid out";
        if (Overlap(ink, timer)) problems += " under the timer " + Describe(timer);
        if (Overlap(ink, finish)) problems += " under the finish control " + Describe(finish);
        if (!Inside(ink, screen)) problems += " off screen";
        if (wholeWords && BreaksInsideAWord(text, sdl->LayOutText(text, style, box))) problems += " a word broken across lines";
        if (problems.empty()) return "";
        return "'" + text + "' at " + std::to_string(style.sizePx) + " px, lines " + Describe(lines) + ":" + problems;
    }

    std::unique_ptr<platform::sdl::SdlRenderer> sdl;
};

constexpr ScreenShape SHAPES[] = {{"16:9", 960, 540}, {"4:3", 1024, 768}, {"20:9", 1200, 540}};

}  // namespace

TEST_F(WordLayout, EveryBuiltInWordInEveryLanguageStaysClearOfTheTimerAndTheFinishControl) {
    using namespace game::language;
    const int32_t languages[] = {ENGLISH, VIETNAMESE, JAPANESE, KOREAN, CHINESE, FRENCH, GERMAN, ARABIC};
    size_t checked = 0, twoLines = 0;
    std::vector<std::string> failures;
    for (const ScreenShape& shape : SHAPES) {
        for (int32_t language : languages) {
            auto& manager = PlayOn(shape, language);
            ASSERT_TRUE(manager.canPlay) << shape.name << " language " << language;
            const auto decks = game::content::DataUseInGame::Data().listWordData;
            for (const auto& deck : decks) {
                for (const auto& word : deck.word) {
                    std::string text = LanguageControl::Localise(word);
                    if (text.empty()) text = word;
                    // Chinese and Japanese break between characters; every other script keeps its words whole.
                    const bool wholeWords = language != CHINESE && language != JAPANESE;
                    const std::string problem = Check(manager, text, wholeWords);
                    ++checked;
                    const auto style = manager.txtStatus->DrawStyle();
                    if (sdl->MeasureText(text, style, manager.txtStatus->GetNode().ScreenRect().w).y > style.sizePx * 2) {
                        ++twoLines;
                    }
                    if (!problem.empty()) {
                        failures.push_back(std::string(shape.name) + " " + std::to_string(language) + " " + deck.topic +
                                           ": " + problem);
                    }
                }
            }
        }
    }
    size_t shippedWords = 0;
    for (const auto& deck : nlohmann::json::parse(ReadBuiltAsset("content/Word.json"))) shippedWords += deck["word"].size();
    EXPECT_GT(shippedWords, 0u);
    EXPECT_EQ(checked, shippedWords * 8 * std::size(SHAPES)) << "every word of the shipped decks, eight languages";
    EXPECT_GT(twoLines, 100u) << "the content has many two-line words; the check must see them";
    EXPECT_TRUE(failures.empty()) << failures.size() << " bad layouts, first: " << failures.front();
}

TEST_F(WordLayout, TheLongestWordsAPlayerCanTypeStayClearToo) {
    // The editor takes 30 characters a word: the widest Latin letters, a word with no space to
    // break at, wide CJK characters, Arabic, and text with no room to breathe at all.
    const auto times = [](const std::string& piece, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += piece;
        return text;
    };
    const std::string longest[] = {
        times("W", 30),    "Donaudampfschifffahrtsgesellsc", times("漢", 30), times("م", 30),
        times("W ", 15),   "Ấn Độ Ở Ữ Ỵ Ỷ Ẫ Ẵ Ẩ Ặ Ằ Ẳ Ẻ Ỗ",
    };
    for (const ScreenShape& shape : SHAPES) {
        auto& manager = PlayOn(shape, game::language::ENGLISH);
        for (const std::string& text : longest) {
            EXPECT_EQ(Check(manager, text, /*wholeWords=*/false), "") << shape.name;
        }
    }
}
