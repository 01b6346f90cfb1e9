// Text entry: focus, typing, the character limit, Backspace on multi-byte text, ending an edit.

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Time.h"
#include "engine/Utf8.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

using namespace uitest;
using engine::ui::InputField;

class InputFieldEditing : public UiFixture {
protected:
    // The scene goes (and may fire its events) before the members the listeners write to.
    ~InputFieldEditing() override { engine.reset(); }

    /// Builds a scene with one field (and a button beside it) and loads it.
    void Build(int characterLimit = 0) {
        LoadScene("s", [this, characterLimit](Node& root) {
            Node& node = Place(root.CreateChild("inputWord"), 100, 1000, 600, 100);
            node.AddComponent<engine::ui::Image>();
            field = &node.AddComponent<InputField>();
            field->characterLimit = characterLimit;
            Node& label = node.CreateChild("Text");
            label.Stretch();
            field->textComponent = &label.AddComponent<engine::ui::Text>();
            Node& hint = node.CreateChild("Placeholder");
            hint.Stretch();
            hint.AddComponent<engine::ui::Text>().text = "Type a word";
            field->placeholder = &hint;
            AddButton(root, "btnOther", {100, 200, 300, 100}, &otherClicks);
        });
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
        field->onLimitReached.AddListener([this] { ++limits; });
    }

    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    int limits = 0;
    int otherClicks = 0;
};

TEST_F(InputFieldEditing, ATapFocusesItAndTypedTextIsAppendedAndShown) {
    Build();
    TypeText("ignored");  // not focused yet
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(field->placeholder->ActiveSelf());

    Tap(field->GetNode());
    ASSERT_TRUE(field->IsFocused());
    EXPECT_EQ(engine->Events().Selected(), field);
    TypeText("Bánh ");
    TypeText("mì");
    EXPECT_EQ(field->GetText(), "Bánh mì");
    EXPECT_EQ(field->textComponent->text, "Bánh mì");
    EXPECT_FALSE(field->placeholder->ActiveSelf());
    EXPECT_EQ(changes, (std::vector<std::string>{"Bánh ", "Bánh mì"}));
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldEditing, TheLimitCountsCharactersAndDropsTheRestWithANotice) {
    Build(/*characterLimit=*/5);
    Tap(field->GetNode());
    TypeText("猫");      // one character, three bytes
    TypeText("ça va!");  // only "ça v" fits
    EXPECT_EQ(field->GetText(), "猫ça v");
    EXPECT_EQ(limits, 1);
    EXPECT_EQ(changes.size(), 2u);

    TypeText("x");  // at the limit: nothing changes, the notice comes again
    EXPECT_EQ(field->GetText(), "猫ça v");
    EXPECT_EQ(limits, 2);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(InputFieldEditing, BackspaceRemovesWholeCharactersOfAnyLength) {
    Build();
    Tap(field->GetNode());
    TypeText("aé中😀");  // 1, 2, 3 and 4 bytes
    const std::vector<std::string> expected = {"aé中", "aé", "a", ""};
    for (const std::string& text : expected) {
        Press(platform::Key::Backspace);
        EXPECT_EQ(field->GetText(), text);
    }
    Press(platform::Key::Backspace);  // on empty text: no change event
    EXPECT_EQ(changes.size(), 1u + expected.size());
    EXPECT_TRUE(field->placeholder->ActiveSelf());
}

TEST_F(InputFieldEditing, TheLimitCountsWhatAPlayerSeesAsOneCharacter) {
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // five code points
    const std::string flag = "\U0001F1FB\U0001F1F3";
    Build(/*characterLimit=*/4);
    Tap(field->GetNode());
    TypeText("ab" + family);  // three characters, whole
    EXPECT_EQ(field->GetText(), "ab" + family);
    TypeText(flag + "z");  // the flag fills the fourth place; the rest is dropped
    EXPECT_EQ(field->GetText(), "ab" + family + flag);
    EXPECT_EQ(limits, 1);

    // An emoji typed in pieces (as some keyboards send a joined sequence) joins the last
    // character and takes no room; a mark on a full field joins its letter.
    field->SetText("abc\U0001F468");
    TypeText("\u200D");
    TypeText("\U0001F469");
    EXPECT_EQ(field->GetText(), "abc\U0001F468\u200D\U0001F469");
    field->SetText("Vite");
    TypeText("\u0301");
    EXPECT_EQ(field->GetText(), "Vite\u0301");
    EXPECT_EQ(limits, 1);

    Press(platform::Key::Backspace);
    EXPECT_EQ(field->GetText(), "Vit") << "the letter goes with its accent";
    field->SetText("x" + family);
    Press(platform::Key::Backspace);
    EXPECT_EQ(field->GetText(), "x") << "the family goes whole";
}

TEST_F(InputFieldEditing, MalformedBytesBecomeReplacementCharacters) {
    // Invalid UTF-8 in a deck name once made saving the record throw; a field never holds any.
    Build(/*characterLimit=*/5);
    Tap(field->GetNode());
    TypeText("a\xFF");
    EXPECT_EQ(field->GetText(), "a\uFFFD");
    field->SetTextAsTyped("bad\xE2\x82");
    EXPECT_EQ(field->GetText(), "bad\uFFFD");
    field->SetText("\xC0\x80xyzw");  // an overlong NUL is two bad bytes: the limit counts them as two
    EXPECT_EQ(field->GetText(), "\uFFFD\uFFFDxyz");
    EXPECT_TRUE(engine::utf8::IsValid(field->textComponent->text));
}

TEST_F(InputFieldEditing, SetTextAsTypedAppliesTheLimitAndFiresEachEventOnce) {
    Build(/*characterLimit=*/4);
    Tap(field->GetNode());
    field->SetTextAsTyped("Zebra");
    EXPECT_EQ(field->GetText(), "Zebr");
    EXPECT_EQ(changes, (std::vector<std::string>{"Zebr"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Zebr"}));
    EXPECT_EQ(limits, 1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(engine->Events().Selected(), nullptr);

    field->SetTextAsTyped("Owl");
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(limits, 1);
}

TEST_F(InputFieldEditing, SetTextNotifiesOnlyRealChanges) {
    Build(/*characterLimit=*/3);
    field->SetText("Apple");
    field->SetText("App");  // the same once cut to the limit
    field->SetTextWithoutNotify("Pear");
    EXPECT_EQ(field->GetText(), "Pea");
    EXPECT_EQ(changes, (std::vector<std::string>{"App"}));
    EXPECT_EQ(limits, 0);
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldEditing, EnterEscapeAndAPressElsewhereEndTheEditOnce) {
    struct Case {
        const char* name;
        std::function<void()> finish;
        int expectedOtherClicks;
    };
    const Case cases[] = {
        {"enter", [this] { Press(platform::Key::Enter); }, 0},
        {"escape", [this] { Press(platform::Key::Escape); }, 0},
        {"tap on another button", [this] { Tap(*engine->Scenes().ActiveRoot()->Find("btnOther")); }, 1},
        {"tap on empty space", [this] { TapAt({1000, 100}); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changes.clear();
        ends.clear();
        otherClicks = 0;
        Build();
        Tap(field->GetNode());
        TypeText("owl");
        c.finish();
        EXPECT_FALSE(field->IsFocused());
        EXPECT_EQ(ends, (std::vector<std::string>{"owl"}));
        EXPECT_EQ(otherClicks, c.expectedOtherClicks);
        TypeText("x");  // no longer reaches the field
        EXPECT_EQ(field->GetText(), "owl");
    }
}

TEST_F(InputFieldEditing, TheCaretBlinksAfterTheTextWhileFocused) {
    Build();
    auto caretAfterText = [&] {
        engine->Render();
        bool textSeen = false;
        for (const auto& call : renderer.calls) {
            if (call.kind == Kind::Text && call.text == "owl") textSeen = true;
            // A thin rectangle after the label (the backgrounds are wide).
            if (textSeen && call.kind == Kind::Rect && call.rect.w < 10) return true;
        }
        return false;
    };
    EXPECT_FALSE(caretAfterText());
    Tap(field->GetNode());
    TypeText("owl");
    EXPECT_TRUE(caretAfterText());
    Seconds(InputField::CARET_BLINK_HALF_PERIOD_SECONDS + 0.05);
    EXPECT_FALSE(caretAfterText());
    Seconds(InputField::CARET_BLINK_HALF_PERIOD_SECONDS);
    EXPECT_TRUE(caretAfterText());
    Press(platform::Key::Enter);
    Seconds(1.06);
    EXPECT_FALSE(caretAfterText());
}

}  // namespace
