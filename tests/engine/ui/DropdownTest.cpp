// The drop-down list: choosing by code, opening by a tap, choosing and dismissing by taps.

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

namespace {

using namespace uitest;
using engine::ui::Dropdown;

class DropdownList : public UiFixture {
protected:
    // The scene goes (and may fire its events) before the members the listeners write to.
    ~DropdownList() override { engine.reset(); }

    /// A 600 x 100 drop-down whose bottom edge is at world height bottomY.
    void Build(float bottomY = 1200) {
        LoadScene("s", [this, bottomY](Node& root) {
            Node& node = Place(root.CreateChild("dropLang"), 200, bottomY, 600, 100);
            node.AddComponent<engine::ui::Image>();
            drop = &node.AddComponent<Dropdown>();
            Node& caption = node.CreateChild("Label");
            caption.Stretch();
            drop->captionText = &caption.AddComponent<engine::ui::Text>();
            Node& flag = node.CreateChild("Flag");
            drop->captionImage = &flag.AddComponent<engine::ui::Image>();
            drop->options = {{"English", "images/flag_en"}, {"Français", "images/flag_fr"}, {"Deutsch", ""}};
        });
        drop->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
    }
    Node& Root() { return *engine->Scenes().ActiveRoot(); }

    Dropdown* drop = nullptr;
    std::vector<int> changes;
};

TEST_F(DropdownList, SetValueClampsAndFiresOnlyOnChange) {
    Build();
    EXPECT_EQ(drop->captionText->text, "English");
    drop->SetValue(1);
    drop->SetValue(1);
    drop->SetValue(9);   // clamped to the last option
    drop->SetValue(-3);  // and to the first
    drop->SetValueWithoutNotify(2);
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(drop->Value(), 2);
    EXPECT_EQ(drop->captionText->text, "Deutsch");
    EXPECT_FALSE(drop->captionImage->Enabled());  // this option has no image
    drop->SetValue(1);
    EXPECT_EQ(drop->captionImage->sprite, "images/flag_fr");
    EXPECT_TRUE(drop->captionImage->Enabled());
}

TEST_F(DropdownList, ATapOpensTheListOnTopAndTappingAnItemChoosesItAndClosesIt) {
    Build();
    Tap(drop->GetNode());
    ASSERT_TRUE(drop->IsExpanded());
    Node* list = Root().FindChild("Dropdown List");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->SiblingIndex(), Root().ChildCount() - 1);  // drawn over the rest of the scene
    ASSERT_NE(Root().FindChild("Blocker"), nullptr);
    Node* item = list->FindDeep("Item 2: Deutsch");
    ASSERT_NE(item, nullptr);
    EXPECT_NE(list->FindDeep("Item 0: English"), nullptr);
    // The list hangs from the drop-down's bottom edge, as wide as it.
    const RectF own = drop->GetNode().WorldRect();
    const RectF shown = list->WorldRect();
    EXPECT_FLOAT_EQ(shown.y + shown.h, own.y);
    EXPECT_FLOAT_EQ(shown.w, own.w);

    Tap(*item);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(drop->captionText->text, "Deutsch");
    EXPECT_FALSE(drop->IsExpanded());

    // Opening again reuses the same list.
    Tap(drop->GetNode());
    EXPECT_EQ(Root().FindChild("Dropdown List"), list);
    EXPECT_TRUE(drop->IsExpanded());
}

TEST_F(DropdownList, ATapOutsideTheListClosesItWithoutChoosing) {
    Build();
    Tap(drop->GetNode());
    ASSERT_TRUE(drop->IsExpanded());
    TapAt({50, 50});
    EXPECT_FALSE(drop->IsExpanded());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(drop->Value(), 0);
}

TEST_F(DropdownList, NearTheBottomOfTheScreenTheListOpensUpwards) {
    Build(/*bottomY=*/100);
    Tap(drop->GetNode());
    const RectF own = drop->GetNode().WorldRect();
    const RectF shown = Root().FindChild("Dropdown List")->WorldRect();
    EXPECT_FLOAT_EQ(shown.y, own.y + own.h);
    EXPECT_FLOAT_EQ(shown.h, 3 * own.h);
    Tap(*Root().FindDeep("Item 1: Français"));
    EXPECT_EQ(drop->Value(), 1);
}

TEST_F(DropdownList, ChangedOptionsAreShownTheNextTimeItOpens) {
    Build();
    Tap(drop->GetNode());
    TapAt({50, 50});
    drop->ClearOptions();
    drop->AddOptions({{"한국어", ""}, {"日本語", ""}});
    Tap(drop->GetNode());
    Node* list = Root().FindChild("Dropdown List");
    EXPECT_NE(list->FindDeep("Item 1: 日本語", /*activeOnly=*/true), nullptr);
    EXPECT_EQ(list->FindDeep("Item 2: Deutsch"), nullptr);
    Tap(*list->FindDeep("Item 1: 日本語"));
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_EQ(drop->captionText->text, "日本語");
}

}  // namespace
