// Layout groups and the content size fitter, checked through the world rectangles they produce.

#include <string>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace uitest;
using engine::ui::ChildAlignment;
using engine::ui::ContentSizeFitter;
using FitMode = engine::ui::ContentSizeFitter::FitMode;

// Builds small trees of boxes under a layout group, runs a frame so that the layout pass places
// them, and compares the resulting sizes and offsets. Box makes a child of a given size, and
// TopLeftOffset turns world rectangles into offsets from the group's top-left corner, which is how
// padding and spacing add up. Nothing is arranged until Frames has run, so the checks come after
// it.
class Layout : public UiFixture {
protected:
    /// Offset of child's top-left corner from group's top-left corner (x right, y down).
    static Vec2 TopLeftOffset(const Node& group, const Node& child) {
        const RectF g = group.WorldRect();
        const RectF c = child.WorldRect();
        // WorldRect's y is the bottom edge, so the top is y + h. Taking the child's top from the
        // group's gives a positive distance downwards.
        return {c.x - g.x, (g.y + g.h) - (c.y + c.h)};
    }
    static Node& Box(Node& parent, const std::string& name, float w, float h) {
        // The position is only a start value, because the group moves the child.
        return Place(parent.CreateChild(name), 0, 0, w, h);
    }
};

TEST_F(Layout, VerticalGroupStacksActiveChildrenAndTheFitterSizesItToThem) {
    engine::ui::VerticalLayoutGroup* group = nullptr;
    LoadScene("s", [&](Node& root) {
        Node& node = Place(root.CreateChild("wordsParent"), 100, 500, 600, 800);
        group = &node.AddComponent<engine::ui::VerticalLayoutGroup>();
        // Left, right, top, bottom.
        group->padding = {20, 10, 10, 30};
        group->spacing = 5;
        Box(node, "a", 200, 100);
        Box(node, "b", 150, 50);
        // Larger than the other children on purpose: if the inactive box or the ignored one below
        // were counted, both the offsets and the fitted size would change.
        Box(node, "hidden", 300, 300).SetActive(false);
        Place(node.CreateChild("ignored"), 7, 9, 300, 300).AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
        Box(node, "c", 100, 30);
    });
    Frames(1);
    Node& node = group->GetNode();
    EXPECT_EQ(TopLeftOffset(node, *node.FindChild("a")), (Vec2{20, 10}));
    EXPECT_EQ(TopLeftOffset(node, *node.FindChild("b")), (Vec2{20, 115}));
    // 10 padding + 100 + 5 + 50 + 5 = 170. The two skipped children between b and c add neither
    // height nor a second gap.
    EXPECT_EQ(TopLeftOffset(node, *node.FindChild("c")), (Vec2{20, 170}));
    // An ignored child keeps the position it was given.
    EXPECT_EQ(node.FindChild("ignored")->AnchoredPosition(), (Vec2{7, 9}));
    EXPECT_EQ(node.FindChild("b")->Size(), (Vec2{150, 50}));  // sizes not controlled

    auto& fitter = node.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = FitMode::PreferredSize;
    fitter.verticalFit = FitMode::PreferredSize;
    Frames(1);
    // The width is that of the widest counted child plus padding, and the height is the sum of the
    // children, gaps and padding, so 230 x 230.
    EXPECT_EQ(node.Size(), (Vec2{20 + 200 + 10, 10 + 100 + 5 + 50 + 5 + 30 + 30}));
    // Arranged for the new size in the same pass.
    EXPECT_EQ(TopLeftOffset(node, *node.FindChild("c")), (Vec2{20, 170}));
}

TEST_F(Layout, ChildAlignmentPlacesTheBlockInTheFreeSpace) {
    struct Case {
        ChildAlignment alignment;
        // The first child is also the widest, so its offset is that of the whole block. The free
        // space is 570 - 200 = 370 across and 760 - 155 = 605 down; centring takes half of each
        // and the lower right takes all of it.
        Vec2 expectedFirst;  // top-left offset of the first child
    };
    // Inner area 570 x 760 after padding; the block is 200 wide (widest child) and 155 tall.
    const Case cases[] = {
        {ChildAlignment::UpperLeft, {20, 10}},
        {ChildAlignment::MiddleCenter, {20 + 185, 10 + 302.5f}},
        {ChildAlignment::LowerRight, {20 + 370, 10 + 605}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        Node* group = nullptr;
        LoadScene("s", [&](Node& root) {
            group = &Place(root.CreateChild("g"), 0, 0, 600, 800);
            auto& layout = group->AddComponent<engine::ui::VerticalLayoutGroup>();
            layout.padding = {20, 10, 10, 30};
            layout.spacing = 5;
            layout.childAlignment = c.alignment;
            Box(*group, "a", 200, 100);
            Box(*group, "b", 150, 50);
        });
        Frames(1);
        EXPECT_EQ(TopLeftOffset(*group, *group->FindChild("a")), c.expectedFirst);
    }
}

TEST_F(Layout, ControlledSizesComeFromLayoutElementsTextAndFlexibleShares) {
    Node* column = nullptr;
    Node* row = nullptr;
    LoadScene("s", [&](Node& root) {
        column = &Place(root.CreateChild("column"), 0, 1000, 320, 100);
        auto& vertical = column->AddComponent<engine::ui::VerticalLayoutGroup>();
        vertical.padding = {10, 10, 0, 0};
        vertical.spacing = 4;
        // With control on, the group overwrites the 10 x 10 the boxes start with. Width comes from
        // the forced expansion, 320 - 10 - 10 = 300, and height from what each child prefers.
        vertical.controlChildWidth = vertical.controlChildHeight = true;
        vertical.childForceExpandWidth = true;
        // Only the height is fitted; the width stays at 320, which the text needs as a fixed limit
        // to wrap against.
        column->AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
        auto& label = Box(*column, "txtDesc", 10, 10).AddComponent<engine::ui::Text>();
        label.fontSize = 20;
        label.text = std::string(40, 'w');  // 400 px unwrapped: two lines in 300
        Box(*column, "spacer", 10, 10).AddComponent<engine::ui::LayoutElement>().preferredHeight = 70;

        row = &Place(root.CreateChild("row"), 0, 0, 1000, 100);
        auto& horizontal = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
        // Only widths are controlled, so the cells keep their own height of 80.
        horizontal.controlChildWidth = true;
        for (int i = 0; i < 2; ++i) {
            auto& element = Box(*row, "cell" + std::to_string(i), 10, 80).AddComponent<engine::ui::LayoutElement>();
            element.preferredWidth = 100;
            // Flexible width is a weight for sharing what remains after the preferred widths.
            element.flexibleWidth = i == 0 ? 1.0f : 3.0f;
        }
    });
    Frames(1);
    const float lineHeight = 20 * 1.2f;
    // The wrapped text's height depends on the width it is given, so the width must be settled
    // first. Two lines of 24 make 48.
    EXPECT_EQ(column->FindChild("txtDesc")->Size(), (Vec2{300, 2 * lineHeight}));
    EXPECT_EQ(column->FindChild("spacer")->Size(), (Vec2{300, 70}));
    // 48 + 4 + 70 = 122, in place of the 100 the column was created with.
    EXPECT_FLOAT_EQ(column->Size().y, 2 * lineHeight + 4 + 70);
    EXPECT_EQ(TopLeftOffset(*column, *column->FindChild("spacer")), (Vec2{10, 2 * lineHeight + 4}));

    // 800 px left over, shared 1 : 3.
    EXPECT_EQ(row->FindChild("cell0")->Size(), (Vec2{300, 80}));
    EXPECT_EQ(row->FindChild("cell1")->Size(), (Vec2{700, 80}));
    EXPECT_EQ(TopLeftOffset(*row, *row->FindChild("cell1")), (Vec2{300, 0}));
}

TEST_F(Layout, GridFillsRowsOfColumnsAndTheFitterTakesItsHeight) {
    struct Case {
        // With 0 the column count follows from the width: three cells need 3 * 200 + 2 * 10 = 620
        // and fit in 700, while a fourth would need 830. A positive count is used as it is.
        int constraintCount;
        int expectedColumns;
        // Child 4 is in row 1, column 1 with three columns, so (200 + 10, 100 + 20). With two
        // columns it starts row 2, at 2 * 120 = 240.
        Vec2 expectedFifth;  // top-left offset of child 4
        // Seven children need three rows of three or four rows of two, and a last row that is not
        // full still counts in full.
        float expectedHeight;
    };
    // 700 wide, cells 200 x 100, gaps 10 x 20, seven children.
    const Case cases[] = {
        {0, 3, {210, 120}, 3 * 100 + 2 * 20},
        {2, 2, {0, 240}, 4 * 100 + 3 * 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.constraintCount);
        engine::ui::GridLayoutGroup* grid = nullptr;
        LoadScene("s", [&](Node& root) {
            Node& node = Place(root.CreateChild("gridIcons"), 0, 200, 700, 50);
            grid = &node.AddComponent<engine::ui::GridLayoutGroup>();
            grid->cellSize = {200, 100};
            grid->spacing = {10, 20};
            grid->constraintCount = c.constraintCount;
            node.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
            // Made 5 x 5 so that a cell of 200 x 100 can only come from the grid.
            for (int i = 0; i < 7; ++i) Box(node, "icon" + std::to_string(i), 5, 5);
        });
        Frames(1);
        Node& node = grid->GetNode();
        EXPECT_EQ(grid->ColumnCount(), c.expectedColumns);
        EXPECT_EQ(TopLeftOffset(node, *node.FindChild("icon4")), c.expectedFifth);
        EXPECT_EQ(node.FindChild("icon6")->Size(), (Vec2{200, 100}));
        EXPECT_FLOAT_EQ(node.Size().y, c.expectedHeight);
    }
}

}  // namespace
