// Text measuring and best fit (the test renderer advances half the font size per byte and makes
// lines 1.2 font sizes high).

#include <string>

#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace {

using namespace uitest;
using engine::ui::Text;

class TextBestFit : public UiFixture {};

TEST_F(TextBestFit, PicksTheLargestSizeThatFitsAndFollowsTextAndRectChanges) {
    Text* label = nullptr;
    LoadScene("s", [&](Node& root) {
        label = &Place(root.CreateChild("txtWord"), 0, 0, 400, 60).AddComponent<Text>();
        label->bestFit = true;
        label->minFontSize = 10;
        label->maxFontSize = 40;
        label->wrap = false;
    });
    struct Case {
        std::string text;
        bool wrap;
        float width;
        float expectedSize;
    };
    // Width needed is 0.5 * size per byte; height 1.2 * size per line, at most 60.
    const Case cases[] = {
        {std::string(40, 'a'), false, 400, 20},   // 20 * size <= 400
        {"Hi", false, 400, 40},                   // fits at the maximum
        {std::string(100, 'a'), false, 400, 10},  // fits at no size: the minimum
        {std::string(40, 'a'), true, 400, 25},    // two wrapped lines of 25 px fit in 60
        {std::string(40, 'a'), false, 800, 40},   // a wider rectangle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        label->text = c.text;
        label->wrap = c.wrap;
        label->GetNode().SetSizeDelta({c.width, 60});
        EXPECT_FLOAT_EQ(label->ResolvedFontSize(), c.expectedSize);
        EXPECT_FLOAT_EQ(label->DrawStyle().sizePx, c.expectedSize);
    }
}

TEST_F(TextBestFit, SizesAreReferencePixelsDrawnAtTheNodeScale) {
    Text* label = nullptr;
    LoadScene("s", [&](Node& root) {
        Node& node = Place(root.CreateChild("txtWord"), 0, 0, 400, 60);
        node.SetLocalScale({0.5f, 0.5f});
        label = &node.AddComponent<Text>();
        label->fontSize = 30;
        label->text = "Elephant";
    });
    EXPECT_FLOAT_EQ(label->DrawStyle().sizePx, 15);
    EXPECT_EQ(label->PreferredSize(0), (Vec2{8 * 15, 30 * 1.2f}));  // measured in reference pixels
    label->bestFit = true;
    label->wrap = false;
    label->maxFontSize = 40;
    label->text = std::string(40, 'a');  // needs 20 * size <= 400 in reference pixels
    EXPECT_FLOAT_EQ(label->ResolvedFontSize(), 20);
}

}  // namespace
