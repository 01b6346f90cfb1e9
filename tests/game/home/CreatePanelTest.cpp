// The custom deck editor: its pages, the name checks, the word list and its notices, the limits,
// the look choices, storing new and edited decks, closing without storing, and the bus raises.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/content/DataUseInGame.h"
#include "game/content/GameDataJson.h"
#include "game/home/ButtonCreate.h"
#include "game/home/CardItem.h"
#include "game/home/CreateItem.h"
#include "game/home/CreatePanel.h"
#include "game/home/HomeController.h"
#include "game/widgets/JustButton.h"
#include "game/services/ManagerEvent.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

namespace {

using engine::Node;
using game::content::CustomCardData;
using game::content::DataUseInGame;
using game::content::GameData;
using game::content::WordData;
using game::home::ButtonCreate;
using game::home::CardItem;
using game::home::CreateItem;
using game::home::CreatePanel;
using game::home::HomeController;
using game::services::EventCMD;
using game::services::EventPayload;
using game::services::ManagerEvent;

/// What each EVENT_TRANSLATE raise carried, and what the editor showed at that moment.
struct Raise {
    // True only if the payload holds a bool and that bool is false. A payload of another type
    // leaves it false.
    bool payloadIsFalse = false;
    std::string name;
    size_t words = 0;
    int shownIconButtons = 0;
    // Stays at -1 when no panel was being watched, because 0 is a real icon.
    int iconIndex = -1;
};
// Kept outside the fixture because RecordRaise is registered as a plain function and has no object
// to write to. SetUp empties it, so each test counts its own raises.
std::vector<Raise> raises;
// The editor to look at during a raise. Null means that only the payload is recorded.
CreatePanel* raisedPanel = nullptr;

// Pools keep unused buttons as inactive entries, so the size of the list would count too many.
int ActiveCount(const std::vector<ButtonCreate*>& buttons) {
    int count = 0;
    for (const ButtonCreate* b : buttons) count += b->GetNode().ActiveSelf() ? 1 : 0;
    return count;
}

void RecordRaise(const EventPayload& payload) {
    Raise r;
    // The type is tested first because any_cast to bool throws when the payload holds something
    // else.
    r.payloadIsFalse = payload.type() == typeid(bool) && !std::any_cast<bool>(payload);
    if (raisedPanel) {
        r.name = raisedPanel->inputName->Text();
        r.words = raisedPanel->listWordCreate.size();
        r.shownIconButtons = ActiveCount(raisedPanel->listButtonIcon.items);
        r.iconIndex = raisedPanel->currentCardIconIndex;
    }
    raises.push_back(r);
}

// Builds one card by hand with the parts these tests use. It serves both as the pool's template
// and as the factory for further cards, and it starts inactive so that no card shows before a deck
// claims it.
std::unique_ptr<Node> MakeCustomCard() {
    auto node = Node::Create("listCustomCard");
    node->SetSizeDelta({300, 400});
    auto& card = node->AddComponent<CardItem>();
    card.isCustomCard = true;
    card.imgCover = &node->AddComponent<engine::ui::Image>();
    card.txtTopicName = &node->CreateChild("txtTopicName").AddComponent<engine::ui::Text>();
    card.imgIconCustom = &node->CreateChild("imgIconCustom").AddComponent<engine::ui::Image>();
    node->SetActive(false);
    return node;
}

// Drives the editor through the home screen with typed text and taps. A test may put decks into
// DataUseInGame, calls Load, opens the editor with OpenNew or OpenEdit, and walks the pages with
// the helpers. Results are read from three places: the data in memory, the stored JSON and the
// home screen's cards.
class CreatePanelTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        // State left by an earlier test has to go before the engine starts. Tests fill
        // DataUseInGame after this point, so their decks survive the reset.
        testsupport::ResetProcessState();
        raises.clear();
        raisedPanel = nullptr;
        StartEngine();
    }
    void TearDown() override {
        // Dropped before the base class tears the fixture down, so that a late raise cannot read a
        // panel that is gone.
        raisedPanel = nullptr;
        GameFixture::TearDown();
    }

    /// A home scene with a controller that can show custom cards, and the editor.
    void Load() {
        LoadScene("CreatePanelScene", [this](Node& root) {
            home = &root.CreateChild("HomeController").AddComponent<HomeController>();
            // The home screen takes its look lists from the same functions as the editor, so a
            // stored icon or colour index means the same picture in both.
            home->listIconCustomCard = CreatePanel::IconSprites();
            home->listBGCustomCard = CreatePanel::ColorSprites();
            Node& cards = root.CreateChild("customCardParent");
            home->customCardParent = &cards;
            home->customFitter = &cards.AddComponent<engine::ui::ContentSizeFitter>();
            Node& templateCard = cards.AddChild(MakeCustomCard());
            // The template is already a child of the card list and becomes the pool's first entry.
            // MakeCustomCard supplies more when there are more decks than cards.
            home->listCustomCard = game::util::ComponentPool<CardItem>(templateCard.GetComponent<CardItem>(), MakeCustomCard);
            panel = &CreatePanel::Build(root);
            // The controller opens the editor through this pointer, so it must be set before
            // OpenNew or OpenEdit is called.
            home->createPanel = panel;
        });
        Frames(1);
    }
    /// Opens the editor for a new deck as the home screen does, and lets the pulse end.
    void OpenNew() {
        home->ShowCustomDeck();
        // The content is back at full size about 0.55 seconds after opening. Waiting 0.6 means
        // that taps land on a layout that no longer moves.
        Seconds(0.6);
    }
    void OpenEdit(const CustomCardData& deck) {
        home->ShowEdit(deck);
        Seconds(0.6);
    }
    void Type(engine::ui::InputField* field, const std::string& text) {
        // Goes in as the player's typing, so the field's length limit and its edit handlers apply;
        // the frame lets the screen catch up.
        field->SetTextAsTyped(text);
        Frames(1);
    }
    // Needs the word page to be open. An accepted word empties the field, while a refused or blank
    // one stays in it.
    void TypeWordAndAdd(const std::string& word) {
        Type(panel->inputWord, word);
        Tap(panel->btnAddWord->GetNode());
    }
    /// Texts of the rows shown, in display order.
    std::vector<std::string> ShownRows() const {
        std::vector<std::string> texts;
        // Walks the child nodes rather than the pool, because the order on screen is that of the
        // children. Inactive rows are spares, and rows waiting to be destroyed no longer count.
        Node& rows = *panel->itemCreateParent;
        for (int i = 0; i < rows.ChildCount(); ++i) {
            Node& row = *rows.Child(i);
            if (row.ActiveSelf() && !row.IsDestroyPending()) texts.push_back(row.GetComponent<CreateItem>()->currentText);
        }
        return texts;
    }
    // Null when no shown row has exactly this text. Callers use the result directly, so the word
    // must be in the list.
    CreateItem* RowOf(const std::string& word) const {
        for (CreateItem* item : panel->listCreateItem.items) {
            if (item->GetNode().ActiveSelf() && item->currentText == word) return item;
        }
        return nullptr;
    }
    // Looks the button up by the index it stands for, not by its place in the pool. Null when no
    // shown button has that index.
    ButtonCreate* Choice(bool isColor, int index) const {
        for (ButtonCreate* b : (isColor ? panel->listButtonColor : panel->listButtonIcon).items) {
            if (b->GetNode().ActiveSelf() && b->buttonIndex == index) return b;
        }
        return nullptr;
    }
    /// The page shown, or -1 unless exactly one page is shown.
    int ShownPage() const {
        int shown = -1;
        for (size_t i = 0; i < panel->listPage.size(); ++i) {
            if (!panel->listPage[i]->ActiveSelf()) continue;
            if (shown != -1) return -1;
            shown = static_cast<int>(i);
        }
        return shown;
    }
    // Asks about the whole chain of parents, so a notice that is active on a hidden page does not
    // count as visible.
    bool Visible(const engine::ui::Text* text) const { return text->GetNode().ActiveInHierarchy(); }
    /// Fills the name page and goes to the word page.
    void NameDeck(const std::string& name, const std::string& desc) {
        // Starts from the name page. Both texts need more than white space, otherwise Continue
        // stays where it is and the later steps of a test act on the wrong page.
        Type(panel->inputName, name);
        Type(panel->inputDesc, desc);
        Tap(panel->btnContinue1->GetNode());
    }
    // What was really written to the settings, as opposed to the data in memory. No value means
    // that nothing has been saved in this test.
    std::optional<GameData> Stored() const {
        const std::string json = settings->GetString(DataUseInGame::GAMEDATA_KEY, "");
        if (json.empty()) return std::nullopt;
        GameData data;
        game::content::FromJson(game::content::Json::parse(json), data);
        return data;
    }
    static CustomCardData Deck(int id, const std::string& name, std::vector<std::string> words, int icon, int color) {
        CustomCardData deck;
        deck.id = id;
        deck.cardIcon = icon;
        deck.cardBackground = color;
        deck.cardData.topic = name;
        // The description follows from the name, so "Pets" gives "Pets to act out". Tests that
        // type another description replace this one in the deck they expect.
        deck.cardData.description = name + " to act out";
        deck.cardData.word = std::move(words);
        return deck;
    }
    std::vector<std::string> HomeCardNames() const {
        std::vector<std::string> names;
        // Reads the child nodes so that the names come in display order; cards not in use are
        // inactive and are left out.
        Node& cards = *home->customCardParent;
        for (int i = 0; i < cards.ChildCount(); ++i) {
            if (cards.Child(i)->ActiveSelf()) names.push_back(cards.Child(i)->GetComponent<CardItem>()->txtTopicName->text);
        }
        return names;
    }

    // Both pointers are set by Load and belong to the scene, so they are of no use before it.
    HomeController* home = nullptr;
    CreatePanel* panel = nullptr;
};

TEST_F(CreatePanelTest, BuildsHiddenWithTheSameLookListsAsTheHomeScreen) {
    Load();
    EXPECT_FALSE(panel->GetNode().ActiveSelf());
    EXPECT_EQ(panel->GetNode().Name(), "createPanel");
    // Eight looks, numbered 0 to 7, which is why the last colour checked below ends in 7.
    ASSERT_EQ(panel->listSpriteIcon.size(), 8u);
    EXPECT_EQ(panel->listSpriteIcon, panel->listSpriteIconBig);
    EXPECT_EQ(panel->listSpriteColor, panel->listSpriteColorBig);
    EXPECT_EQ(panel->listSpriteIcon.front(), "images/custom_icon_0");
    EXPECT_EQ(panel->listSpriteColor.back(), "images/custom_bg_7");
    // Entry 0 of each pool is its template, inactive until used.
    EXPECT_FALSE(panel->listCreateItem.items.at(0)->GetNode().ActiveSelf());
    EXPECT_FALSE(panel->listButtonIcon.items.at(0)->GetNode().ActiveSelf());
    EXPECT_FALSE(panel->listButtonColor.items.at(0)->GetNode().ActiveSelf());
}

// Trim needs no scene. In UTF-8 the ideographic space takes three bytes and the no-break space
// two, so it has to remove whole characters and leave letters of several bytes intact.
TEST_F(CreatePanelTest, TrimRemovesWhiteSpaceOfEveryKindFromBothEndsOnly) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {" \t\r\n ", ""},
        {"\u3000\u00A0", ""},  // ideographic and no-break spaces
        {"  Pets  ", "Pets"},
        {"\u3000動物\u3000", "動物"},
        {"ice cream", "ice cream"},  // inner spaces stay
        {" Đà Lạt ", "Đà Lạt"},
    };
    for (const Case& c : cases) EXPECT_EQ(CreatePanel::Trim(c.in), c.out) << "[" << c.in << "]";
}

TEST_F(CreatePanelTest, ContinueOnTheNamePageNeedsBothFieldsWithTextBeyondSpaces) {
    Load();
    OpenNew();
    struct Case {
        std::string name, desc;
        bool active;
    } cases[] = {
        {"", "", false},          {"Pets", "", false},      {"", "Animals", false},
        {"   ", "Animals", false}, {"Pets", " \t ", false}, {"Pets", "\u3000", false},
        {"Pets", "Animals", true}, {"  Pets ", " x ", true},
    };
    // One editor serves the whole table, so both fields are typed anew each time and nothing is
    // left over from the case before.
    for (const Case& c : cases) {
        Type(panel->inputName, c.name);
        Type(panel->inputDesc, c.desc);
        EXPECT_EQ(panel->btnContinue1->Enabled(), c.active) << "[" << c.name << "] [" << c.desc << "]";
    }
    // Emptying a field again (an editor-made change too) makes it inactive once more.
    panel->inputName->SetText("");
    // No frame runs in between, so the button must follow the change at once. The description
    // still holds the last case's text, which leaves the empty name as the only reason to go grey.
    EXPECT_FALSE(panel->btnContinue1->Enabled());
}

TEST_F(CreatePanelTest, GreyContinueStaysOnTheNamePageAndSaysWhatIsMissing) {
    Load();
    OpenNew();
    // A greyed button still takes the tap; it answers with a notice instead of turning the page.
    Tap(panel->btnContinue1->GetNode());
    EXPECT_EQ(ShownPage(), 0);
    ASSERT_TRUE(Visible(panel->txtNameNotice));
    // With both fields empty, the name is asked for first. The description gets its turn only once
    // there is a name.
    EXPECT_EQ(panel->txtNameNotice->text, "Name your deck first.");

    Type(panel->inputName, "Pets");
    EXPECT_FALSE(Visible(panel->txtNameNotice));  // the hint goes with the edit
    Tap(panel->btnContinue1->GetNode());
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_EQ(panel->txtNameNotice->text, "Add a description first.");
}

TEST_F(CreatePanelTest, ContinueAndBackWalkThePagesShowingOneAtATime) {
    Load();
    OpenNew();
    EXPECT_EQ(ShownPage(), 0);
    NameDeck("Pets", "Animals at home");
    EXPECT_EQ(ShownPage(), 1);
    // The second Continue has its own condition: at least one word for a new deck.
    EXPECT_FALSE(panel->btnContinue2->Enabled());
    Tap(panel->btnContinue2->GetNode());  // no word yet: stays
    EXPECT_EQ(ShownPage(), 1);
    Tap(panel->btnBack1->GetNode());
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_EQ(panel->inputName->Text(), "Pets");  // going back keeps what was typed
    Tap(panel->btnContinue1->GetNode());
    TypeWordAndAdd("Dog");
    Tap(panel->btnContinue2->GetNode());
    EXPECT_EQ(ShownPage(), 2);
    // Pages count from 0, so the look page is number 2.
    EXPECT_EQ(panel->currentPage, 2);
    Tap(panel->btnBack2->GetNode());
    EXPECT_EQ(ShownPage(), 1);
    EXPECT_EQ(ShownRows(), std::vector<std::string>{"Dog"});
}

TEST_F(CreatePanelTest, WordsAreComparedExactlyAndADuplicateShowsANoticeUntilTheFieldIsEdited) {
    Load();
    OpenNew();
    NameDeck("Pets", "Animals");
    // Words are stored just as typed. Trimming only decides whether a word is blank, so "Cat "
    // keeps its space and differs from "Cat".
    TypeWordAndAdd("Cat");
    TypeWordAndAdd("cat");   // another case is another word
    TypeWordAndAdd("Cat ");  // and so is a trailing space
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Cat", "cat", "Cat "}));
    EXPECT_FALSE(Visible(panel->txtExist));
    EXPECT_EQ(panel->inputWord->Text(), "");

    TypeWordAndAdd("Cat");
    EXPECT_TRUE(Visible(panel->txtExist));
    EXPECT_EQ(panel->txtExist->text, "This word is already in the deck.");
    EXPECT_EQ(panel->inputWord->Text(), "Cat");  // the input keeps its text
    EXPECT_EQ(panel->listWordCreate.size(), 3u);
    EXPECT_EQ(panel->txtWordAdded->text, "3");
    // For a new deck, the number of words added is the same as the number in the list. The two
    // part ways when a deck is edited.
    EXPECT_EQ(panel->newWordCount, 3);

    Type(panel->inputWord, "Cats");
    EXPECT_FALSE(Visible(panel->txtExist));

    // A blank word is ignored without a notice.
    Type(panel->inputWord, "  \t");
    // The blank text is left in the field, so a tap on Add does not change anything here.
    Tap(panel->btnAddWord->GetNode());
    EXPECT_EQ(panel->listWordCreate.size(), 3u);
    EXPECT_FALSE(Visible(panel->txtExist));
    EXPECT_EQ(panel->inputWord->Text(), "  \t");
}

TEST_F(CreatePanelTest, TheCountAndTheRowsFollowEveryAddAndRemove) {
    Load();
    OpenNew();
    NameDeck("Pets", "Animals");
    for (const char* w : {"Dog", "Cat", "Fish"}) TypeWordAndAdd(w);
    EXPECT_EQ(panel->txtWordAdded->text, "3");
    EXPECT_TRUE(panel->btnContinue2->Enabled());

    Tap(RowOf("Cat")->btnRemove->GetNode());
    EXPECT_EQ(panel->txtWordAdded->text, "2");
    EXPECT_EQ(panel->listWordCreate, (std::vector<std::string>{"Dog", "Fish"}));
    // The rows and the word list are kept side by side, and after a removal from the middle they
    // must still agree in content and order.
    EXPECT_EQ(ShownRows(), panel->listWordCreate);

    // Removing the first row (the pool's template) and adding again keeps the entry order.
    Tap(RowOf("Dog")->btnRemove->GetNode());
    // The row of "Dog" was the pool's first entry. If it were reused without being moved to the
    // end, "Bird" would show above "Fish" while the word list had them the other way round.
    TypeWordAndAdd("Bird");
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Fish", "Bird"}));
    EXPECT_EQ(panel->txtWordAdded->text, "2");

    Tap(RowOf("Fish")->btnRemove->GetNode());
    Tap(RowOf("Bird")->btnRemove->GetNode());
    EXPECT_EQ(panel->txtWordAdded->text, "0");
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_TRUE(panel->listWordCreate.empty());
    EXPECT_FALSE(panel->btnContinue2->Enabled());
    ASSERT_FALSE(panel->listCreateItem.items.empty());
    // Entry 0 has to survive even when the list is empty, since the pool needs its template for
    // the next word.
    EXPECT_EQ(panel->listCreateItem.items[0]->GetNode().Name(), "listCreateItem");

    TypeWordAndAdd("Horse");
    EXPECT_EQ(ShownRows(), std::vector<std::string>{"Horse"});
    EXPECT_EQ(panel->txtWordAdded->text, "1");
}

TEST_F(CreatePanelTest, EachNewDeckNeedsItsOwnFirstWord) {
    Load();
    OpenNew();
    NameDeck("Pets", "Animals");
    TypeWordAndAdd("Dog");
    Tap(panel->btnContinue2->GetNode());
    Tap(panel->btnFinish->GetNode());
    Seconds(0.5);

    OpenNew();
    NameDeck("Food", "Things to eat");
    // The count and the rows belong to one opening of the editor. If the count from the first deck
    // stayed at 1, Continue would open for a deck without words.
    EXPECT_EQ(panel->newWordCount, 0);
    EXPECT_FALSE(panel->btnContinue2->Enabled());
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_EQ(panel->txtWordAdded->text, "0");
}

TEST_F(CreatePanelTest, AnEditedDeckNeedsMoreWordsAddedThanRemovedToGoOn) {
    Load();
    const CustomCardData deck = Deck(4, "Pets", {"Dog", "Cat", "Fish"}, 3, 6);
    // The deck is also put into the saved list, so that the last check can show the edits have not
    // reached it.
    DataUseInGame::Data().listCustomData = {deck};
    OpenEdit(deck);
    EXPECT_EQ(panel->txtType->text, "Edit Deck");
    EXPECT_EQ(panel->inputName->Text(), "Pets");
    EXPECT_EQ(panel->inputDesc->Text(), "Pets to act out");
    EXPECT_TRUE(panel->btnContinue1->Enabled());
    Tap(panel->btnContinue1->GetNode());
    EXPECT_EQ(ShownRows(), deck.cardData.word);
    EXPECT_EQ(panel->txtWordAdded->text, "3");

    // Steps: (action, word, newWordCount after, Continue active after).
    struct Step {
        bool add;
        std::string word;
        int count;
        bool active;
    } steps[] = {
        {false, "Dog", -1, false}, {true, "Bird", 0, false}, {true, "Frog", 1, true}, {false, "Frog", 0, false},
    };
    for (const Step& s : steps) {
        if (s.add) {
            TypeWordAndAdd(s.word);
        } else {
            Tap(RowOf(s.word)->btnRemove->GetNode());
        }
        EXPECT_EQ(panel->newWordCount, s.count) << s.word;
        EXPECT_EQ(panel->btnContinue2->Enabled(), s.active) << s.word;
        EXPECT_EQ(panel->txtWordAdded->text, std::to_string(panel->listWordCreate.size()));
    }
    // The editor works on its own copy of the words, so this one still holds the original three.
    EXPECT_EQ(DataUseInGame::Data().listCustomData.at(0), deck);  // the deck waits for Finish
}

TEST_F(CreatePanelTest, IconAndColourChoicesMoveTheSelectionAndThePreview) {
    Load();
    OpenNew();
    NameDeck("Pets", "Animals");
    TypeWordAndAdd("Dog");
    Tap(panel->btnContinue2->GetNode());
    EXPECT_EQ(ActiveCount(panel->listButtonIcon.items), 8);
    EXPECT_EQ(ActiveCount(panel->listButtonColor.items), 8);
    EXPECT_EQ(panel->imgCardPreview->sprite, "images/custom_bg_0");
    EXPECT_EQ(panel->imgIconPreview->sprite, "images/custom_icon_0");

    // Icon and colour are separate choices: picking an icon must not disturb the colour, and the
    // reverse. The previews are compared after both are picked.
    for (const bool isColor : {false, true}) {
        SCOPED_TRACE(isColor ? "colour" : "icon");
        ButtonCreate* pick = Choice(isColor, 5);
        ASSERT_NE(pick, nullptr);
        Tap(pick->btnClick->GetNode());
        EXPECT_EQ(isColor ? panel->currentCardColorIndex : panel->currentCardIconIndex, 5);
        for (int i = 0; i < 8; ++i) {
            ButtonCreate* b = Choice(isColor, i);
            EXPECT_EQ(b->imgSelected->GetNode().ActiveSelf(), i == 5) << i;
            // Names the base class on purpose: this is the component's own on/off switch, not the
            // button's Enabled(), which the other tests read for the grey state.
            EXPECT_EQ(b->btnClick->Component::Enabled(), i != 5) << i;  // the chosen one takes no taps
        }
    }
    EXPECT_EQ(panel->imgCardPreview->sprite, "images/custom_bg_5");
    EXPECT_EQ(panel->imgIconPreview->sprite, "images/custom_icon_5");
    EXPECT_EQ(panel->txtNamePreview->text, "Pets");

    // Reopening for a new deck starts again from icon 0 and colour 0.
    Tap(panel->btnClose->GetNode());
    Seconds(0.5);
    OpenNew();
    EXPECT_EQ(panel->currentCardIconIndex, 0);
    EXPECT_TRUE(Choice(false, 0)->imgSelected->GetNode().ActiveSelf());
    EXPECT_FALSE(Choice(false, 5)->imgSelected->GetNode().ActiveSelf());
    EXPECT_EQ(ActiveCount(panel->listButtonIcon.items), 8);  // the pool reuses its buttons
    // Eight shown buttons alone would not prove reuse. A second set built on reopening would leave
    // 16 entries in the pool.
    EXPECT_EQ(panel->listButtonIcon.items.size(), 8u);
}

TEST_F(CreatePanelTest, InputsStopAtTheirLimitsAndSayWhy) {
    Load();
    OpenNew();
    struct Case {
        engine::ui::InputField* field;
        engine::ui::Text* notice;
        size_t limit;
        std::string message;
    } cases[] = {
        {panel->inputName, panel->txtNameNotice, 24, "Names can be up to 24 characters."},
        {panel->inputDesc, panel->txtNameNotice, 120, "Descriptions can be up to 120 characters."},
        {panel->inputWord, panel->txtLimit, 30, "Words can be up to 30 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The word field is on the second page. Naming the deck again also replaces the texts that
        // the first two cases left in the name fields.
        if (c.field == panel->inputWord) NameDeck("Pets", "Animals");
        // Characters, not bytes: a full field of three-byte characters is accepted whole.
        std::string full;
        // Each of these characters takes three bytes, so a full name is 72 bytes. A limit that
        // counted bytes would cut it after eight characters.
        for (size_t i = 0; i < c.limit; ++i) full += "猫";
        Type(c.field, full);
        EXPECT_EQ(c.field->Text(), full);
        EXPECT_FALSE(Visible(c.notice));

        // Five characters too many: 29 letters in the name field are cut to 24. The start of the
        // text is kept and the notice explains the cut.
        Type(c.field, std::string(c.limit + 5, 'a'));
        EXPECT_EQ(c.field->Text(), std::string(c.limit, 'a'));
        ASSERT_TRUE(Visible(c.notice));
        EXPECT_EQ(c.notice->text, c.message);

        // One below the limit, such as 23 for a name. The notice belongs to the attempt that was
        // cut and goes with the next edit that fits.
        Type(c.field, std::string(c.limit - 1, 'a'));  // room again: the notice goes
        EXPECT_FALSE(Visible(c.notice));
    }
    // A full-length word can be added.
    TypeWordAndAdd(std::string(30, 'w'));
    EXPECT_EQ(panel->listWordCreate.size(), 1u);
}

TEST_F(CreatePanelTest, LimitsCountAndCutWholeCharactersAsAPlayerSeesThem) {
    Load();
    OpenNew();
    // Seven code points that a player sees as one character. A flag is a pair of code points, and
    // the thumb is an emoji followed by its skin tone, so neither may be split.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    const std::string flag = "\U0001F1F0\U0001F1F7";
    const std::string thumb = "\U0001F44D\U0001F3FD";
    const auto times = [](const std::string& piece, size_t count) {
        std::string out;
        for (size_t i = 0; i < count; ++i) out += piece;
        return out;
    };
    struct Case {
        const char* name;
        engine::ui::InputField* field;
        std::string typed;
        std::string kept;
    };
    const std::string a22(22, 'a'), a23(23, 'a'), a24(24, 'a');
    // Each kept text ends exactly at its field's limit. In the Vietnamese case, five letters and a
    // space typed out as five groups of five make 25 characters, and only the last space is lost,
    // which leaves 24.
    const std::vector<Case> cases = {
        {"family emoji as the 24th character", panel->inputName, a23 + family, a23 + family},
        {"family emoji as the 25th character", panel->inputName, a24 + family, a24},
        {"two families over the boundary", panel->inputName, a22 + family + family + "x", a22 + family + family},
        {"flags", panel->inputName, times(flag, 25), times(flag, 24)},
        {"combining accents", panel->inputName, times("e\u0301", 24) + "e\u0301", times("e\u0301", 24)},
        {"Vietnamese", panel->inputName, times("Vi\u1EC7t ", 5), times("Vi\u1EC7t ", 4) + "Việt"},
        {"Arabic with marks", panel->inputName, times("\u0628\u064E", 26), times("\u0628\u064E", 24)},
        {"Chinese", panel->inputName, times("\u725B", 30), times("\u725B", 24)},
        {"skin tones in a description", panel->inputDesc, times(thumb, 121), times(thumb, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Type(c.field, c.typed);
        EXPECT_EQ(c.field->Text(), c.kept);
        EXPECT_EQ(CreatePanel::CharacterCount(c.field->Text()), c.field == panel->inputName ? 24u : 120u);
        // The notice must appear exactly when something was cut. The first case and the two-emoji
        // boundary case show both sides of that.
        EXPECT_EQ(Visible(panel->txtNameNotice), c.kept != c.typed);
        // Empties the field so that neither its text nor its notice carries over into the next
        // case.
        Type(c.field, "");
    }
    // Words: 31 emoji keep 30, with the notice; those 30 are added whole.
    NameDeck("Faces", "All kinds");
    Type(panel->inputWord, times("\U0001F913", 31));
    EXPECT_EQ(panel->inputWord->Text(), times("\U0001F913", 30));
    EXPECT_TRUE(Visible(panel->txtLimit));
    Tap(panel->btnAddWord->GetNode());
    ASSERT_EQ(panel->listWordCreate.size(), 1u);
    EXPECT_EQ(panel->listWordCreate[0], times("\U0001F913", 30));
}

TEST_F(CreatePanelTest, ADeckHoldsAtMostAHundredWords) {
    Load();
    OpenNew();
    NameDeck("Pets", "Animals");
    for (int i = 0; i < 100; ++i) {
        panel->inputWord->SetTextAsTyped("word " + std::to_string(i));
        // Calls the add step directly, without a tap and a frame for each word, which keeps a
        // hundred additions quick. One frame afterwards brings the screen up to date.
        panel->AddNewWord();
    }
    Frames(1);
    EXPECT_EQ(panel->txtWordAdded->text, "100");
    // Reaching the limit is fine; only the attempt to go past it brings the notice.
    EXPECT_FALSE(Visible(panel->txtLimit));

    TypeWordAndAdd("one more");
    EXPECT_EQ(panel->listWordCreate.size(), 100u);
    EXPECT_EQ(ShownRows().size(), 100u);
    EXPECT_EQ(panel->txtWordAdded->text, "100");
    // The refused word stays in the field, so the later tap on Add can put it in without typing it
    // again.
    EXPECT_EQ(panel->inputWord->Text(), "one more");
    ASSERT_TRUE(Visible(panel->txtLimit));
    EXPECT_EQ(panel->txtLimit->text, "A deck can hold up to 100 words.");

    Tap(RowOf("word 99")->btnRemove->GetNode());  // the newest row, scrolled into view
    // Removing a word makes room, so the notice must go at once.
    EXPECT_FALSE(Visible(panel->txtLimit));
    Tap(panel->btnAddWord->GetNode());
    EXPECT_EQ(panel->listWordCreate.back(), "one more");
    EXPECT_EQ(panel->txtWordAdded->text, "100");
}

TEST_F(CreatePanelTest, FinishStoresANewDeckUnderTheNextIdAndShowsItOnTheHomeScreen) {
    GameData& data = DataUseInGame::Data();
    // customID is the id the next new deck will get, so with "Food" at 4 the new deck becomes 5
    // and the counter moves on to 6.
    data.customID = 5;
    data.listCustomData = {Deck(4, "Food", {"Pizza"}, 1, 1)};
    Load();
    OpenNew();
    EXPECT_EQ(panel->txtType->text, "Create Deck");
    NameDeck("  Pets  ", "Animals at home ");
    for (const char* w : {"Dog", "Cat"}) TypeWordAndAdd(w);
    Tap(panel->btnContinue2->GetNode());
    Tap(Choice(false, 3)->btnClick->GetNode());
    Tap(Choice(true, 6)->btnClick->GetNode());
    Tap(panel->btnFinish->GetNode());
    // Called straight after the tap, while the popup is still there. Without a guard in Finish,
    // there would be three decks and customID would be 7.
    panel->Finish();  // a second tap while the popup shrinks stores nothing more

    // The spaces round the name stay. White space counts only when deciding whether a field is
    // filled in, not when the text is stored.
    CustomCardData expected = Deck(5, "  Pets  ", {"Dog", "Cat"}, 3, 6);
    expected.cardData.description = "Animals at home ";  // stored as typed
    ASSERT_EQ(data.listCustomData.size(), 2u);
    EXPECT_EQ(data.listCustomData[1], expected);
    EXPECT_EQ(data.customID, 6);
    const auto stored = Stored();
    ASSERT_TRUE(stored.has_value());
    // Compares the settings with memory, so a Finish that changed only the list in memory would
    // fail here.
    EXPECT_EQ(stored->listCustomData, data.listCustomData);
    EXPECT_EQ(stored->customID, 6);
    EXPECT_EQ(HomeCardNames(), (std::vector<std::string>{"Food", "  Pets  "}));

    Seconds(0.3);
    EXPECT_FALSE(panel->GetNode().ActiveSelf());

    // The next new deck gets the next id and only its own words.
    OpenNew();
    NameDeck("Jobs", "Work people do");
    TypeWordAndAdd("Baker");
    Tap(panel->btnContinue2->GetNode());
    Tap(panel->btnFinish->GetNode());
    ASSERT_EQ(data.listCustomData.size(), 3u);
    EXPECT_EQ(data.listCustomData[2].id, 6);
    EXPECT_EQ(data.listCustomData[2].cardData.word, std::vector<std::string>{"Baker"});
    // The earlier deck must have its own words; had it shared the editor's list, starting the next
    // deck would have emptied it.
    EXPECT_EQ(data.listCustomData[1].cardData.word, (std::vector<std::string>{"Dog", "Cat"}));
    EXPECT_EQ(data.customID, 7);
}

TEST_F(CreatePanelTest, FinishChangesAnEditedDeckInPlaceAndKeepsItsId) {
    GameData& data = DataUseInGame::Data();
    data.customID = 9;
    // The edited deck stands between two others, so a change that hits the wrong entry or moves it
    // to the end shows up.
    const CustomCardData pets = Deck(2, "Pets", {"Dog", "Cat"}, 1, 2);
    const CustomCardData food = Deck(7, "Food", {"Pizza", "Soup", "Rice"}, 4, 5);
    const CustomCardData jobs = Deck(8, "Jobs", {"Baker"}, 0, 0);
    data.listCustomData = {pets, food, jobs};
    data.listFavoriteCard = {"Food"};
    Load();
    OpenEdit(food);
    // Its look is preselected.
    EXPECT_TRUE(Choice(false, 4)->imgSelected->GetNode().ActiveSelf());
    EXPECT_TRUE(Choice(true, 5)->imgSelected->GetNode().ActiveSelf());
    EXPECT_EQ(panel->imgCardPreview->sprite, "images/custom_bg_5");

    Type(panel->inputName, "Dinner");
    Tap(panel->btnContinue1->GetNode());
    Tap(RowOf("Soup")->btnRemove->GetNode());
    TypeWordAndAdd("Noodles");
    // One word goes and two come, so the count is -1 + 2 = 1. With "Noodles" alone it would be 0
    // and Continue would stay grey.
    TypeWordAndAdd("Salad");
    Tap(panel->btnContinue2->GetNode());
    Tap(Choice(true, 0)->btnClick->GetNode());
    Tap(panel->btnFinish->GetNode());

    // The remaining words keep their order and new ones go to the end. The id stays 7, the icon
    // stays 4 and only the colour changes, from 5 to 0.
    CustomCardData expected = Deck(7, "Dinner", {"Pizza", "Rice", "Noodles", "Salad"}, 4, 0);
    expected.cardData.description = food.cardData.description;
    ASSERT_EQ(data.listCustomData.size(), 3u);
    EXPECT_EQ(data.listCustomData[0], pets);
    EXPECT_EQ(data.listCustomData[1], expected);
    EXPECT_EQ(data.listCustomData[2], jobs);
    // Editing uses up no id, so the counter stays where it was.
    EXPECT_EQ(data.customID, 9);
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->listCustomData, data.listCustomData);
    EXPECT_EQ(HomeCardNames(), (std::vector<std::string>{"Pets", "Dinner", "Jobs"}));
    // Favourites go by name: the renamed deck is no longer one.
    EXPECT_FALSE(home->customCardParent->Child(2)->GetComponent<CardItem>()->isFavoriteCard);
}

TEST_F(CreatePanelTest, FinishOnADeckNoLongerSavedOnlyCloses) {
    Load();
    const CustomCardData gone = Deck(3, "Pets", {"Dog"}, 0, 0);
    // This deck was not put into the saved list, so Finish finds no entry with id 3. It must not
    // add the deck as a new one or write anything.
    OpenEdit(gone);
    Tap(panel->btnContinue1->GetNode());
    // One added word is needed to get past the second Continue and reach Finish.
    TypeWordAndAdd("Cat");
    Tap(panel->btnContinue2->GetNode());
    Tap(panel->btnFinish->GetNode());
    Seconds(0.3);
    EXPECT_TRUE(DataUseInGame::Data().listCustomData.empty());
    EXPECT_FALSE(Stored().has_value());
    EXPECT_FALSE(panel->GetNode().ActiveSelf());
}

TEST_F(CreatePanelTest, TheLastFreeIdIsGivenOnceThenNewDecksAreRefusedWithANotice) {
    constexpr int32_t TOP = std::numeric_limits<int32_t>::max();
    constexpr const char* REFUSED = "No more new decks can be made.";
    GameData& data = DataUseInGame::Data();
    // Leaves one id to give out. After that the counter stands at the largest int32_t, and one
    // step more would overflow, so new decks are refused from there on.
    data.customID = TOP - 1;
    data.listCustomData = {Deck(TOP - 2, "Food", {"Pizza"}, 1, 1)};
    Load();
    // Makes a deck the way a player does and stops right after Finish. The caller has to wait for
    // the popup to close, or check that it stayed open.
    const auto makeDeck = [this](const std::string& name) {
        OpenNew();
        NameDeck(name, "Ours");
        TypeWordAndAdd("Word");
        Tap(panel->btnContinue2->GetNode());
        Tap(panel->btnFinish->GetNode());
    };
    makeDeck("Last");
    ASSERT_EQ(data.listCustomData.size(), 2u);
    EXPECT_EQ(data.listCustomData[1].id, TOP - 1);
    EXPECT_EQ(data.customID, TOP);
    EXPECT_FALSE(Visible(panel->txtLookNotice));
    Seconds(0.3);
    // Taken after the last successful deck, so that the refused one can be shown to have left the
    // stored data as it was.
    const auto storedBefore = Stored();

    makeDeck("One too many");
    EXPECT_TRUE(panel->GetNode().ActiveSelf()) << "the editor stays open";
    EXPECT_TRUE(Visible(panel->txtLookNotice));
    EXPECT_EQ(panel->txtLookNotice->text, REFUSED);
    ASSERT_EQ(data.listCustomData.size(), 2u);
    EXPECT_EQ(data.customID, TOP);
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->listCustomData, storedBefore->listCustomData);
    EXPECT_EQ(HomeCardNames(), (std::vector<std::string>{"Food", "Last"}));

    // The next opening says so on its first page; editing a deck still works.
    Tap(panel->btnClose->GetNode());
    Seconds(0.5);
    OpenNew();
    EXPECT_TRUE(Visible(panel->txtNameNotice));
    EXPECT_EQ(panel->txtNameNotice->text, REFUSED);
    Tap(panel->btnClose->GetNode());
    Seconds(0.5);
    // An edit keeps the id the deck already has, so running out of new ids does not block it, and
    // the refusal must not be shown.
    OpenEdit(data.listCustomData[0]);
    EXPECT_FALSE(Visible(panel->txtNameNotice));
    Type(panel->inputName, "Snacks");
    Tap(panel->btnContinue1->GetNode());
    TypeWordAndAdd("Crisps");
    Tap(panel->btnContinue2->GetNode());
    Tap(panel->btnFinish->GetNode());
    EXPECT_EQ(data.listCustomData[0].cardData.topic, "Snacks");
    EXPECT_EQ(data.listCustomData[0].id, TOP - 2);
}

TEST_F(CreatePanelTest, CloseWithoutFinishChangesNothingAndTheNextOpeningStartsAfresh) {
    GameData& data = DataUseInGame::Data();
    const CustomCardData pets = Deck(2, "Pets", {"Dog", "Cat"}, 1, 2);
    data.listCustomData = {pets};
    data.customID = 3;
    Load();
    // A copy, not a reference, so that it keeps the state from before the editor was opened. The
    // write counter serves the same purpose for storage.
    const GameData before = data;
    const int writesBefore = storage.writes;

    OpenNew();
    NameDeck("Food", "Things to eat");
    TypeWordAndAdd("Pizza");
    // Left in the field without being added, to check that the next opening clears half-typed
    // words as well.
    Type(panel->inputWord, "Sou");
    EXPECT_TRUE(home->customFitter->Enabled());
    Tap(panel->btnClose->GetNode());
    Seconds(0.1);
    // Closing takes between 0.1 and 0.3 seconds, and the panel stays active until the shrinking
    // ends.
    EXPECT_TRUE(panel->GetNode().ActiveSelf());  // still shrinking
    Seconds(0.2);
    EXPECT_FALSE(panel->GetNode().ActiveSelf());
    // The home screen measured its custom list once and left the fitter off.
    EXPECT_FALSE(home->customFitter->Enabled());

    OpenNew();
    EXPECT_EQ(panel->inputName->Text(), "");
    EXPECT_EQ(panel->inputDesc->Text(), "");
    EXPECT_EQ(panel->inputWord->Text(), "");
    EXPECT_EQ(panel->txtWordAdded->text, "0");
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_FALSE(panel->btnContinue1->Enabled());

    // An edit closed half-way leaves the saved deck, and reopening shows the saved deck again.
    Tap(panel->btnClose->GetNode());
    Seconds(0.5);
    OpenEdit(pets);
    Type(panel->inputName, "Zoo");
    Tap(panel->btnContinue1->GetNode());
    Tap(RowOf("Dog")->btnRemove->GetNode());
    Tap(panel->btnClose->GetNode());
    Seconds(0.5);
    // Opens the deck from the saved list rather than the local copy, so an unfinished edit that
    // had leaked into the list would show here.
    OpenEdit(data.listCustomData[0]);
    EXPECT_EQ(panel->inputName->Text(), "Pets");
    Tap(panel->btnContinue1->GetNode());
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Dog", "Cat"}));

    EXPECT_EQ(data.listCustomData, before.listCustomData);
    EXPECT_EQ(data.customID, before.customID);
    EXPECT_FALSE(Stored().has_value());
    // Unchanged data alone would not rule out a needless save; the counter does.
    EXPECT_EQ(storage.writes, writesBefore);
}

TEST_F(CreatePanelTest, ReopeningWhileTheCloseRunsLeavesTheEditorOpen) {
    Load();
    OpenNew();
    panel->Close();
    // Reopens in the middle of the shrinking. If the old close kept running, it would hide the
    // panel when it ended, so the test waits well past that moment.
    Seconds(0.1);
    home->ShowCustomDeck();
    Seconds(1.0);
    EXPECT_TRUE(panel->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(panel->nCenter->LocalScale().x, 1.0f);
}

TEST_F(CreatePanelTest, OpeningRaisesTranslateWithFalseOnceEverythingIsFilledIn) {
    Load();
    raisedPanel = panel;
    // Registered after Load, so building the scene adds no raises and the first one counted comes
    // from opening the editor.
    ManagerEvent::RegEvent(EventCMD::EVENT_TRANSLATE, &RecordRaise);
    OpenNew();
    ASSERT_EQ(raises.size(), 1u);
    EXPECT_TRUE(raises[0].payloadIsFalse);
    // The buttons are shown only once the opening has filled the pools, so a count of 8 proves
    // that the raise came after that.
    EXPECT_EQ(raises[0].shownIconButtons, 8);  // after the buttons were built

    NameDeck("Pets", "Animals");
    TypeWordAndAdd("Dog");
    Tap(panel->btnContinue2->GetNode());
    Tap(panel->btnFinish->GetNode());
    Seconds(0.5);
    EXPECT_EQ(raises.size(), 1u);  // finishing and closing raise nothing

    OpenEdit(Deck(1, "Pets", {"Dog", "Cat"}, 6, 2));
    // The second opening is for a saved deck. The name, both words and icon 6 were recorded during
    // the raise itself, so they must have been set before it.
    ASSERT_EQ(raises.size(), 2u);
    EXPECT_TRUE(raises[1].payloadIsFalse);
    EXPECT_EQ(raises[1].name, "Pets");
    EXPECT_EQ(raises[1].words, 2u);
    EXPECT_EQ(raises[1].iconIndex, 6);
    EXPECT_EQ(raises[1].shownIconButtons, 8);
}

TEST_F(CreatePanelTest, OpeningGrowsTheContentAndClosingShrinksItAway) {
    Load();
    home->ShowCustomDeck();
    Frames(1);
    EXPECT_LT(panel->nCenter->LocalScale().x, 1.0f);
    Seconds(0.25);
    // About a quarter of a second in, the scale is above 1.1. It then settles back, so a simple
    // growth from 0 to 1 would not pass.
    EXPECT_GT(panel->nCenter->LocalScale().x, 1.1f);  // the pulse goes past full size
    Seconds(0.3);
    EXPECT_FLOAT_EQ(panel->nCenter->LocalScale().x, 1.0f);
    panel->Close();
    Seconds(0.3);
    // The scale is left at 0 when the panel is hidden, so the next opening has to bring it back to
    // 1.
    EXPECT_FLOAT_EQ(panel->nCenter->LocalScale().x, 0.0f);
    EXPECT_FALSE(panel->GetNode().ActiveSelf());
}

}  // namespace
