#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/widgets/TextLinkHandler.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/GameFixture.h"

using game::widgets::TextLinkHandler;

namespace {

// The test renderer advances every byte by half the font size and makes lines 1.2 sizes high: at
// 40 px a byte is 20 px wide and a line 48 px high.
constexpr float BYTE_PX = 20.0f;
constexpr float LINE_PX = 48.0f;

class TextLinks : public testsupport::GameFixture {
protected:
    /// A text of 40 px in a box of the given width and 200 px high, centred on the 1080 x 1920 screen.
    TextLinkHandler& Show(const std::string& content, float width, platform::TextAlignH align, bool wrap,
                          std::vector<TextLinkHandler::Link> links) {
        StartEngine();
        TextLinkHandler* handler = nullptr;
        LoadScene("S", [&](engine::Node& root) {
            engine::Node& node = root.CreateChild("txtLink");
            node.SetSize({width, 200});
            auto& text = node.AddComponent<engine::ui::Text>();
            text.text = content;
            text.fontSize = 40;
            text.alignH = align;
            text.wrap = wrap;
            handler = &node.AddComponent<TextLinkHandler>();
            handler->links = std::move(links);
        });
        Frames(1);
        box = handler->GetNode().ScreenRect();
        return *handler;
    }
    /// Taps a screen point (top-left origin) and returns what was opened by it.
    std::vector<std::string> TapAt(float x, float y) {
        device.opened.clear();
        Pointer(platform::InputEvent::Type::PointerDown, {x, y});
        Frames(1);
        Pointer(platform::InputEvent::Type::PointerUp, {x, y});
        Frames(1);
        return device.opened;
    }
    /// Screen y of the middle of line i of a block of lineCount lines centred in the box.
    float LineY(int i, int lineCount) const {
        const float top = box.y + (box.h - LINE_PX * static_cast<float>(lineCount)) / 2.0f;
        return top + LINE_PX * (static_cast<float>(i) + 0.5f);
    }

    platform::RectF box;
    using Opened = std::vector<std::string>;
};

}  // namespace

TEST_F(TextLinks, ATapOpensTheLinkWhoseCharactersLieUnderItAndNothingBeside) {
    // "Read the terms or the privacy page": "terms" is characters 9-13, "privacy" 22-28.
    Show("Read the terms or the privacy page", 1000, platform::TextAlignH::Left, false,
         {{9, 14, "https://tobrelin.game/termservice.txt"}, {22, 29, "https://tobrelin.game/privacy.txt"}});
    const float y = LineY(0, 1);
    EXPECT_EQ(TapAt(box.x + 11.5f * BYTE_PX, y), Opened{"https://tobrelin.game/termservice.txt"});
    EXPECT_EQ(TapAt(box.x + 25.0f * BYTE_PX, y), Opened{"https://tobrelin.game/privacy.txt"});
    EXPECT_EQ(TapAt(box.x + 2.0f * BYTE_PX, y), Opened{}) << "on \"Read\"";
    EXPECT_EQ(TapAt(box.x + 8.5f * BYTE_PX, y), Opened{}) << "on the space before \"terms\"";
    EXPECT_EQ(TapAt(box.x + 11.5f * BYTE_PX, y - LINE_PX), Opened{}) << "above the line, inside the box";
}

TEST_F(TextLinks, WrappedLinesAreFoundOnTheLineThatHoldsTheLink) {
    // 300 px hold 15 bytes: "Read the terms" and "of use" on two lines.
    Show("Read the terms of use", 300, platform::TextAlignH::Left, true,
         {{9, 14, "https://a.example/terms"}, {18, 21, "https://a.example/use"}});
    EXPECT_EQ(TapAt(box.x + 4.5f * BYTE_PX, LineY(1, 2)), Opened{"https://a.example/use"});
    EXPECT_EQ(TapAt(box.x + 4.5f * BYTE_PX, LineY(0, 2)), Opened{}) << "the same x on the first line";
    EXPECT_EQ(TapAt(box.x + 11.5f * BYTE_PX, LineY(0, 2)), Opened{"https://a.example/terms"});
    EXPECT_EQ(TapAt(box.x + 11.5f * BYTE_PX, LineY(1, 2)), Opened{}) << "past the end of \"of use\"";
}

TEST_F(TextLinks, AWholeTextLinkCoversTheDrawnTextOnly) {
    // 14 bytes, 280 px, centred in 1000 px.
    Show("Privacy Policy", 1000, platform::TextAlignH::Center, true, {{0, TextLinkHandler::TO_END, "https://a.example/p"}});
    const float left = box.x + (box.w - 14 * BYTE_PX) / 2.0f;
    EXPECT_EQ(TapAt(left + 10, LineY(0, 1)), Opened{"https://a.example/p"});
    EXPECT_EQ(TapAt(left + 14 * BYTE_PX - 10, LineY(0, 1)), Opened{"https://a.example/p"});
    EXPECT_EQ(TapAt(left - 40, LineY(0, 1)), Opened{}) << "inside the box, left of the text";
}

TEST_F(TextLinks, RangesCountCharactersNotBytes) {
    // "Đọc " is 4 characters but 7 bytes; the link "điều khoản" starts at character 4.
    Show("Đọc điều khoản", 1000, platform::TextAlignH::Left, false, {{4, TextLinkHandler::TO_END, "https://a.example/t"}});
    EXPECT_EQ(TapAt(box.x + 5.0f * BYTE_PX, LineY(0, 1)), Opened{}) << "inside \"Đọc\"";
    EXPECT_EQ(TapAt(box.x + 8.0f * BYTE_PX, LineY(0, 1)), Opened{"https://a.example/t"});
}

TEST_F(TextLinks, RightToLeftLinesAreMeasuredFromTheirRightEdge) {
    // "اقرأ الشروط": the first word (4 characters, 8 bytes) is drawn at the right end of the line.
    Show("اقرأ الشروط", 1000, platform::TextAlignH::Left, false, {{0, 4, "https://a.example/ar"}});
    const float lineWidth = 21 * BYTE_PX;
    EXPECT_EQ(TapAt(box.x + lineWidth - 4 * BYTE_PX, LineY(0, 1)), Opened{"https://a.example/ar"});
    EXPECT_EQ(TapAt(box.x + 4 * BYTE_PX, LineY(0, 1)), Opened{});
}

TEST_F(TextLinks, OnlyWebAddressesAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://tobrelin.game/privacy.txt", true},
        {"http://tobrelin.game", true},
        {"HTTPS://tobrelin.game/x", true},
        {"javascript:alert(1)", false},
        {"file:///data/settings.json", false},
        {"market://details?id=game.tobrelin.app", false},
        {"intent://scan#Intent;end", false},
        {"https://", false},
        {"https:///path", false},
        {"https://tobrelin.game/a b", false},
        {"https://tobrelin.game/\n", false},
        {"", false},
    };
    for (const auto& [address, web] : cases) EXPECT_EQ(TextLinkHandler::IsWebAddress(address), web) << address;

    Show("Open", 1000, platform::TextAlignH::Left, false, {{0, TextLinkHandler::TO_END, "file:///data/settings.json"}});
    EXPECT_EQ(TapAt(box.x + 2 * BYTE_PX, LineY(0, 1)), Opened{});
    EXPECT_TRUE(log.Has("E A text link that is not a web address was not opened: 'file:///data/settings.json'"));
}

namespace {

/// The same, laid out and measured by the real text backend.
class TextLinksOnTheRealRenderer : public TextLinks {
protected:
    TextLinksOnTheRealRenderer() : sdl(platform::sdl::SdlRenderer::CreateOffscreen(1080, 1920, TOBRELIN_TEST_ASSETS)) {
        drawingRenderer = sdl.get();
    }
    float Width(const std::string& text) {
        platform::TextStyle style;
        style.sizePx = 40;
        style.wrap = false;
        return sdl->MeasureText(text, style, 0).x;
    }
    std::unique_ptr<platform::sdl::SdlRenderer> sdl;
};

}  // namespace

TEST_F(TextLinksOnTheRealRenderer, ATapMeetsTheLinkWhereTheRendererKeptAClosingMarkWithItsWord) {
    // Seven characters fit a line, but "。" may not start one: the renderer ends the first line
    // after six and starts the second with "策。", so the link "点这里" begins two characters in.
    const std::string sentence = "请阅读隐私政策。点这里";
    const float character = Width("请");
    ASSERT_GT(character, 30.0f);
    Show(sentence, 7 * character + 4, platform::TextAlignH::Left, true, {{8, 11, "https://a.example/zh"}});
    const float line2 = LineY(1, 2);
    EXPECT_EQ(TapAt(box.x + 4.5f * character, line2), Opened{"https://a.example/zh"}) << "on 里";
    EXPECT_EQ(TapAt(box.x + 2.5f * character, line2), Opened{"https://a.example/zh"}) << "on 点";
    EXPECT_EQ(TapAt(box.x + 1.5f * character, line2), Opened{}) << "on 。";
    EXPECT_EQ(TapAt(box.x + 6.5f * character, LineY(0, 2)), Opened{}) << "past the end of the first line";
}

TEST_F(TextLinksOnTheRealRenderer, ATapMeetsTheLinkWhereANoBreakSpaceMovedIt) {
    // "privacy policy" is glued by a no-break space: a box that holds "Read our privacy" but not
    // "policy" moves both words to the second line.
    const std::string sentence = "Read our privacy\u00A0policy";
    Show(sentence, Width("Read our privacy") + 8, platform::TextAlignH::Left, true,
         {{9, 23, "https://a.example/privacy"}});
    EXPECT_EQ(TapAt(box.x + Width("privacy") / 2, LineY(1, 2)), Opened{"https://a.example/privacy"});
    EXPECT_EQ(TapAt(box.x + Width("Read our pri"), LineY(0, 2)), Opened{}) << "where it would be without the glue";
}

TEST_F(TextLinksOnTheRealRenderer, ATapMeetsTheLinkWhereALongWordWasCut) {
    // A word wider than the box is cut where the renderer cuts it; the link is its second half.
    const std::string word = "Supercalifragilisticexpialidocious";
    Show(word, Width("Supercalifragilistic") + 2, platform::TextAlignH::Left, true,
         {{20, TextLinkHandler::TO_END, "https://a.example/word"}});
    EXPECT_EQ(TapAt(box.x + Width("expiali"), LineY(1, 2)), Opened{"https://a.example/word"});
    EXPECT_EQ(TapAt(box.x + Width("Supercalifragilisti"), LineY(0, 2)), Opened{});
}
