// Deck names on their cards, laid out by the real text backend over the shipped content: every
// built-in name in every language and long names of a player's decks stay inside the card's name
// band and break between words; the built-in names follow a change of language at once.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Utf8.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/content/DataUseInGame.h"
#include "game/home/CardItem.h"
#include "game/home/HomeController.h"
#include "game/home/HomeScene.h"
#include "game/widgets/JustButton.h"
#include "game/language/LanguageControl.h"
#include "game/content/LanguageTypes.h"
#include "game/shell/SoundManager.h"
#include "game/shell/VibrationManager.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

using game::content::DataUseInGame;
using game::home::CardItem;
using game::home::HomeController;
using game::widgets::JustButton;
using game::language::LanguageControl;

namespace {

// Opens the home screen with a real SDL renderer and the shipped content files, then measures deck
// names as they are laid out. Open builds the scene, Band finds where names may go on a card, and
// CheckName compares each laid-out line with that band.
class CoverNames : public testsupport::GameFixture {
protected:
    // The renderer and the content must be in place before Open starts the engine. The shipped
    // files replace any the fixture already put in its asset folder; without overwrite_existing,
    // copy_file would fail on a file that exists.
    CoverNames() : sdl(platform::sdl::SdlRenderer::CreateOffscreen(1080, 1920, TOBRELIN_TEST_ASSETS)) {
        testsupport::ResetProcessState();
        drawingRenderer = sdl.get();
        for (const char* file : {"Word.json", "Language.json", "Fact.json", "Punishment.json", "Hint.json"}) {
            std::filesystem::copy_file(std::filesystem::path(TOBRELIN_TEST_ASSETS) / "content" / file,
                                       assetDir / "content" / file, std::filesystem::copy_options::overwrite_existing);
        }
    }

    /// The home screen over the shipped content, in English, with the player's decks named.
    HomeController& Open(const std::vector<std::string>& customNames = {}) {
        // Stored before the engine starts so that the settings are there to be read. The gamedata
        // value is itself JSON kept as a string, hence the escaped quotes inside it.
        StoreSettings(R"({"language":1,"gamedata":"{\"firstOpenGame\":false}"})");
        StartEngine();
        LoadScene("Services", [](engine::Node& root) {
            root.AddComponent<DataUseInGame>();
            root.CreateChild("LanguageControl").AddComponent<LanguageControl>();
            root.CreateChild("AdsController").AddComponent<game::ads::AdsController>();
            root.CreateChild("SoundManager").AddComponent<game::shell::SoundManager>();
            root.CreateChild("VibrationManager").AddComponent<game::shell::VibrationManager>();
        });
        // The saved data is loaded first and the custom decks are appended to the result. Both
        // must happen before HomeScene loads, since the home screen makes its cards from this
        // data.
        DataUseInGame::instance->LoadData();
        int id = 1;
        for (const std::string& name : customNames) {
            game::content::CustomCardData deck;
            // Ids run 1, 2, 3 in the order of the names, and one word is enough for a deck here.
            deck.id = id++;
            deck.cardData.topic = name;
            deck.cardData.word = {"one"};
            DataUseInGame::Data().listCustomData.push_back(deck);
        }
        // The four service nodes are marked to outlive the scene change. The root is not, so the
        // reference to it must not be used once HomeScene has loaded.
        engine::Node& services = *Engine().Scenes().ActiveRoot();
        for (const char* name : {"LanguageControl", "AdsController", "SoundManager", "VibrationManager"}) {
            Engine().Scenes().DontDestroyOnLoad(*services.FindChild(name));
        }
        Engine().Scenes().Register("HomeScene", game::home::HomeScene::Build);
        Engine().Scenes().LoadScene("HomeScene");
        Seconds(2);
        return *HomeController::instance;
    }

    /// The card's name band on screen (the art's band less its padding is where names go).
    static platform::RectF Band(const CardItem& card) {
        // The button's rectangle stands for the whole card as drawn. Dividing it by the art's size
        // gives the scale for the band constants: on a card drawn at half the art's size, each
        // inset counts for half as many pixels. The side inset is taken off twice, once for each
        // edge.
        const platform::RectF body = card.btnChoose->GetNode().ScreenRect();
        const float sx = body.w / CardItem::ART_WIDTH, sy = body.h / CardItem::ART_HEIGHT;
        return {body.x + CardItem::BAND_SIDE * sx, body.y + CardItem::BAND_TOP * sy,
                body.w - 2 * CardItem::BAND_SIDE * sx, (CardItem::BAND_BOTTOM - CardItem::BAND_TOP) * sy};
    }

    /// Checks a name as drawn: every line inside the band and its text box, and no word broken
    /// unless one alone cannot fit at the smallest size. Returns the lines.
    std::vector<platform::TextLineBox> CheckName(const CardItem& card, engine::ui::Text& name, bool wholeWordsFit) {
        const std::string& shown = name.DisplayedText();
        const platform::RectF box = name.GetNode().ScreenRect();
        const platform::RectF band = Band(card);
        // Lays out the displayed text, which may be a cut form of name.text, with the label's own
        // style and box, so the lines measured are the ones the player sees.
        const auto lines = sdl->LayOutText(shown, name.DrawStyle(), box);
        EXPECT_FALSE(lines.empty());
        // Half a pixel works both ways: it loosens the check against the text box, to allow for
        // rounding, and tightens the one against the band, so a line that just touches the band's
        // top or bottom fails.
        constexpr float SLACK = 0.5f;
        for (const platform::TextLineBox& line : lines) {
            EXPECT_GE(line.rect.x, box.x - SLACK);
            EXPECT_LE(line.rect.x + line.rect.w, box.x + box.w + SLACK);
            EXPECT_GE(line.rect.y, box.y - SLACK);
            EXPECT_LE(line.rect.y + line.rect.h, box.y + box.h + SLACK);
            EXPECT_GE(line.rect.y, band.y + SLACK) << "clear of the band's top";
            EXPECT_LE(line.rect.y + line.rect.h, band.y + band.h - SLACK) << "clear of the card's bottom edge";
        }
        if (wholeWordsFit) {
            EXPECT_EQ(shown, name.text) << "shown whole";
            // Written as i + 1 < size because size() - 1 would wrap round to a huge number if
            // there were no lines, and the EXPECT above does not stop the test.
            for (size_t i = 0; i + 1 < lines.size(); ++i) {
                // Between two lines lies a space, or the break is one CJK writing allows.
                const bool space = lines[i].byteEnd < lines[i + 1].byteBegin;
                const char32_t after = engine::utf8::DecodeAt(shown, lines[i + 1].byteBegin).value;
                // Scripts such as Latin and Arabic lie below U+2E80. Kana, Chinese characters and
                // Hangul syllables lie above it, so a break before one of those passes without a
                // space.
                const bool cjk = after >= 0x2E80;
                EXPECT_TRUE(space || cjk) << "a word broken after line " << i;
            }
        }
        return lines;
    }

    // Owns the renderer. The fixture's drawingRenderer gets only the raw pointer, so this must
    // live as long as anything draws through it.
    std::unique_ptr<platform::sdl::SdlRenderer> sdl;
};

}  // namespace

TEST_F(CoverNames, EveryBuiltInNameFitsItsBandInEveryLanguage) {
    HomeController& home = Open();
    ASSERT_EQ(home.listCard.size(), game::content::DataUseInGame::Data().listWordData.size()) << "a card for every deck";
    size_t twoLines = 0, checked = 0;
    // Relies on the language values being consecutive from ENGLISH to ARABIC; the count at the end
    // expects eight of them.
    for (int language = game::language::ENGLISH; language <= game::language::ARABIC; ++language) {
        LanguageControl::ChangeLanguage(language);
        Frames(1);
        // The tab named here is tapped after the cards are checked. The screen opens on the first
        // tab, so round one checks the first tab and moves to the second, and round two checks the
        // second and moves back, ready for the next language.
        for (JustButton* tab : {home.btnSecondTab, home.btnFirstTab}) {
            for (CardItem* card : home.listCard) {
                if (!card->GetNode().ActiveInHierarchy()) continue;
                engine::ui::Text& name = *card->txtCoverName;
                SCOPED_TRACE(std::to_string(language) + ": " + name.text);
                ASSERT_FALSE(name.text.empty());
                EXPECT_EQ(name.text, LanguageControl::Localise(card->cardData.topic));
                twoLines += CheckName(*card, name, true).size() > 1 ? 1 : 0;
                EXPECT_GE(name.ResolvedFontSize(), name.minFontSize);
                ++checked;
            }
            Tap(tab->GetNode());
            Seconds(0.5);
        }
    }
    // Cards on the hidden tab are skipped, so the total comes out right only if the two tabs
    // together show as many cards as there are decks, in each of the eight languages.
    EXPECT_EQ(checked, home.listCard.size() * 8u);
    EXPECT_GT(twoLines, 0u) << "the long names take two lines somewhere";
}

TEST_F(CoverNames, LongNamesOfPlayersDecksShrinkBreakBetweenWordsAndCutOnlyWhatCannotFit) {
    // Four emoji of four bytes each, held together by three joiners of three bytes: 25 bytes that
    // are drawn as one character.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    std::string families24;
    for (int i = 0; i < 24; ++i) families24 += family;
    struct Case {
        std::string name;
        bool wholeWordsFit;
    };
    // The order matters: cases are paired with cards by index, and the checks at the end take the
    // long single word as number 6 and the row of families as number 7.
    const std::vector<Case> cases = {
        {"Places and Landmarks", true},
        {"Our very own party deck", true},
        {"Nerds \U0001F913\u23F0\U0001F917 " + family + "\U0001F1EB\U0001F1F7", true},
        {"M\u1ED9t hai ba b\u1ED1n n\u0103m s\u00E1u b\u1EA3y", true},
        {"\u0627\u0644\u062D\u064A\u0648\u0627\u0646\u0627\u062A \u0627\u0644\u0623\u0644\u064A\u0641\u0629 \u0641\u064A \u0627\u0644\u0628\u064A\u062A", true},
        {"\u6211\u4EEC\u7684\u52A8\u7269\u56ED\u91CC\u6709\u5F88\u591A\u5F88\u591A\u53EF\u7231\u7684\u52A8\u7269\u670B\u53CB\u4EEC", true},
        {"Supercalifragilisticexpi", false},  // one word, 24 letters: broken inside, but whole
        {families24, false},  // 24 characters that do not fit even broken: cut, with an ellipsis
    };
    std::vector<std::string> names;
    for (const Case& c : cases) names.push_back(c.name);
    HomeController& home = Open(names);
    std::vector<CardItem*> custom;
    // Pool entries that are inactive or have no name are not cards of the decks made here. The
    // rest are expected in the order the decks were added, which the name check in the loop
    // confirms.
    for (CardItem* card : home.listCustomCard.items) {
        if (card->GetNode().ActiveSelf() && !card->customData.cardData.topic.empty()) custom.push_back(card);
    }
    ASSERT_EQ(custom.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        CardItem& card = *custom[i];
        engine::ui::Text& name = *card.txtTopicName;
        SCOPED_TRACE(name.text);
        ASSERT_EQ(name.text, cases[i].name);
        CheckName(card, name, cases[i].wholeWordsFit);
    }
    engine::ui::Text& long1 = *custom[6]->txtTopicName;
    EXPECT_EQ(long1.DisplayedText(), long1.text) << "fits on two lines at the smallest size";
    // A word that has to be broken inside must first have been shrunk as far as the label allows.
    EXPECT_EQ(long1.ResolvedFontSize(), long1.minFontSize);
    engine::ui::Text& wide = *custom[7]->txtTopicName;
    const std::string shown = wide.DisplayedText();
    ASSERT_NE(shown, wide.text);
    // The ellipsis U+2026 takes three bytes in UTF-8, which is why three bytes are split off the
    // end.
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
    const std::string start = shown.substr(0, shown.size() - 3);
    EXPECT_EQ(start, families24.substr(0, start.size())) << "whole families only";
    // A family is 25 bytes, so any remainder would mean the cut fell inside one. Together with the
    // next check, at least 125 bytes, or five families, must still be shown.
    EXPECT_EQ(start.size() % family.size(), 0u) << "whole families only";
    EXPECT_GT(start.size(), family.size() * 4);
}

TEST_F(CoverNames, BuiltInNamesRedrawWithTheOtherLabelsWhenTheLanguageChanges) {
    HomeController& home = Open();
    const CardItem& animals = *home.listCard[0];
    ASSERT_EQ(animals.txtCoverName->text, "Animals");
    engine::Node* tabCaption = home.btnFirstTab->GetNode().FindChild("txtCaption");
    ASSERT_NE(tabCaption, nullptr);
    const std::string englishTab = tabCaption->GetComponent<engine::ui::Text>()->text;

    LanguageControl::ChangeLanguage(game::language::KOREAN);  // as the picker and the settings do
    // At the same moment as the tab captions, before any frame runs.
    EXPECT_NE(tabCaption->GetComponent<engine::ui::Text>()->text, englishTab);
    // Checks only the cards on the open tab and returns how many there were, so that a tab showing
    // no cards cannot pass unnoticed.
    const auto checkShownCards = [&] {
        size_t shown = 0;
        for (CardItem* card : home.listCard) {
            if (!card->GetNode().ActiveInHierarchy()) continue;
            const std::string korean = LanguageControl::Localise(card->cardData.topic);
            EXPECT_FALSE(korean.empty());
            EXPECT_EQ(card->txtCoverName->text, korean) << card->cardData.topic;
            ++shown;
        }
        return shown;
    };
    const size_t decks = home.listCard.size();
    EXPECT_EQ(checkShownCards(), decks / 2) << "the first tab";
    // The other tab's cards show their new names as soon as the tab opens.
    home.btnSecondTab->onClick.Invoke();
    // Takes the remainder rather than half again, so an odd number works too: 57 decks would give
    // 28 and 29.
    EXPECT_EQ(checkShownCards(), decks - decks / 2) << "the second tab";
    home.btnFirstTab->onClick.Invoke();
    EXPECT_EQ(animals.txtCoverName->text, "\uB3D9\uBB3C");  // 동물
    // Lets some frames run to show that no later update puts the old name back.
    Frames(3);
    EXPECT_EQ(animals.txtCoverName->text, "\uB3D9\uBB3C");

    LanguageControl::ChangeLanguage(game::language::ENGLISH);
    EXPECT_EQ(animals.txtCoverName->text, "Animals");
}
