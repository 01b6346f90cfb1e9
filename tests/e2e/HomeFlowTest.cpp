// The home screen as a player meets it: the first start with its language picker, a deck of their
// own behind a rewarded video, and a language change from the settings.

#include <set>

#include "E2eSupport.h"

using e2e::Session;

// Both runs share the session's saved data, so the second start sees what the first one stored.
// The first run gets its device language from the command line and goes through consent, picker
// and how-to in that order. The second passes no device language and must come up on the home
// screen with neither the picker nor the consent button.
TEST(HomeFlow, FirstStartWithAGermanDeviceAsksForTheLanguageOnceAndShowsTheHowToFullScreen) {
    Session s;
    const auto first = s.Run("wait 1\n"
                             "tap #btnAgree\n"
                             "wait 4\n"
                             "expect #firstLangPopup visible\n"
                             "dump " + s.Path("picker.json") + "\n"
                             "tap #btnChange\n"
                             "wait 0.5\n"
                             "expect #howToPanel visible\n"
                             "expect HomeScene/mainUI hidden\n"
                             "tap #btnCloseHowTo\n"
                             "wait 0.5\n"
                             "expect HomeScene/mainUI visible\n"
                             "expect #txtCaption text=Klassisch\n"
                             "quit\n",
                             "--device-language German");
    // Stop here on a failure: the dump read next exists only if the script got that far, and the
    // game's output says more than a missing file would.
    ASSERT_EQ(first.status, 0) << first.output;
    const auto picker = s.Json("picker.json");
    // The tick nodes share a prefix and end in a zero-based row number. The count matters as much
    // as the name: with no tick visible the name check inside the loop would never run, and only
    // the count of 1 would notice.
    int ticked = 0;
    for (const auto& node : picker["nodes"]) {
        const std::string name = node["name"];
        if (name.rfind("listTick_", 0) == 0 && node["visible"].get<bool>()) {
            ++ticked;
            EXPECT_EQ(name, "listTick_6") << "German is the seventh row";
        }
    }
    EXPECT_EQ(ticked, 1);
    // The stored language is one more than the picker's row: row 6 is saved as 7.
    EXPECT_EQ(s.Settings()["language"], 7);
    EXPECT_EQ(s.Settings()["showGDPR"], 1);

    const auto second = s.Run("wait 5\n"
                              "expect #firstLangPopup hidden\n"
                              "expect #btnAgree hidden\n"
                              "expect HomeScene/mainUI visible\n"
                              "quit\n");
    EXPECT_EQ(second.status, 0) << second.output;
}

// The first run makes the deck and checks it both on the home screen and in the saved record; the
// second run starts from that record and plays it. The script follows the order of the create
// panel: name and description, then the words, then icon and colour.
TEST(HomeFlow, ACustomDeckMadeBehindAVideoStaysAndPlaysItsOwnWords) {
    Session s;
    std::string script = e2e::FIRST_START +
                         // The player's own decks come after the tab's decks: scroll down to them.
                         "drag #listCard_0 0 -1400 0.4\n"
                         "wait 1\n"
                         "tap #btnCustom\n"
                         "wait 6\n"
                         "expect #createPanel visible\n"
                         "type #inputName Our Deck\n"
                         "type #inputDesc Words we made up\n"
                         "tap #btnContinue1\n"
                         "wait 0.3\n";
    // Each word takes a type and a tap, so the loop adds six script lines. The saved array is
    // compared in order further down, so the order here counts.
    for (const char* word : {"Zorblax", "Quimble", "Frobnitz"}) {
        script += std::string("type #inputWord ") + word + "\ntap #btnAddWord\n";
    }
    script += "expect #txtWordAdded visible\n"
              "tap #btnContinue2\n"
              "wait 0.3\n"
              "tap #listButtonIcon_3\n"
              "tap #listButtonColor_5\n"
              "screenshot " + s.Path("look.png") + "\n"
              "tap #btnFinish\n"
              "wait 1\n"
              "dump " + s.Path("home.json") + "\n"
              "quit\n";
    const auto made = s.Run(script);
    ASSERT_EQ(made.status, 0) << made.output;
    const auto home = s.Json("home.json");
    bool shown = false;
    for (const auto& node : home["nodes"]) {
        // Name, text and visibility must all hold for the same node, so a hidden node with the
        // right text does not count as a shown card.
        if (node["name"] == "txtTopicName" && node["text"] == "Our Deck" && node["visible"].get<bool>()) shown = true;
    }
    EXPECT_TRUE(shown) << "the new deck's card shows its name";
    // The record is JSON text held in a string setting, so it needs a parse of its own after the
    // settings file has been read.
    const auto record = nlohmann::json::parse(s.Settings()["gamedata"].get<std::string>());
    // Indexing a const nlohmann::json array past its end is undefined, so the size is asserted
    // before element 0 is read.
    ASSERT_EQ(record["listCustomData"].size(), 1u);
    EXPECT_EQ(record["listCustomData"][0]["cardData"]["word"], nlohmann::json::array({"Zorblax", "Quimble", "Frobnitz"}));
    // The icon buttons count from 1 in their node names while the record counts from 0, so
    // #listButtonIcon_3 is saved as 2.
    EXPECT_EQ(record["listCustomData"][0]["cardIcon"], 2) << "the third icon button";
    // A fresh record holds 1 here, and making one deck moves it to 2.
    EXPECT_EQ(record["customID"], 2);

    // Restart: it is still there, and a turn of it shows the words as typed.
    const auto played = s.Run("wait 5\n"
                              "drag #listCard_0 0 -1400 0.4\n"
                              "wait 1\n"
                              "tap #listCustomCard\n"
                              "wait 0.6\n"
                              "tap #btnPlay\n"
                              "wait 6.6\n"
                              "dump " + s.Path("turn.json") + "\n"
                              "quit\n",
                              "--seed 5");
    ASSERT_EQ(played.status, 0) << played.output;
    const auto turn = s.Json("turn.json");
    EXPECT_EQ(turn["scene"], "GameScene");
    const auto status = Session::Node(turn, "GameScene/playPart/txtStatus");
    // The test does not fix which word the turn opens with, so it only asks that the status text
    // is one of the three.
    const std::set<std::string> typed{"Zorblax", "Quimble", "Frobnitz"};
    EXPECT_EQ(typed.count(status["text"].get<std::string>()), 1u) << status.dump();
}

// The language changes within one run, with no restart before the dump, so the labels must be
// redrawn on a home screen that has already shown its English text.
TEST(HomeFlow, ChangingTheLanguageInTheSettingsRedrawsTheHomeLabels) {
    Session s;
    const auto result = s.Run(e2e::FIRST_START +
                              "expect #txtCaption text=Classic\n"
                              "tap #btnSetting\n"
                              "wait 0.5\n"
                              "select #dropLang 7\n"
                              "wait 0.2\n"
                              "tap HomeScene/popupSetting/nCenter/btnClose\n"
                              "wait 0.6\n"
                              "dump " + s.Path("home.json") + "\n"
                              "quit\n",
                              "--device-language English");
    ASSERT_EQ(result.status, 0) << result.output;
    const auto home = s.Json("home.json");
    EXPECT_EQ(Session::Node(home, "HomeScene/mainUI/nMainContent/tabs/btnFirstTab/txtCaption")["text"], "كلاسيكي");
    EXPECT_EQ(Session::Node(home, "HomeScene/mainUI/nMainContent/scrollDecks/listContent/txtMyDecks")["text"], "مجموعاتي");
    // Dropdown entry 7 is stored as 8, the same step of one as between picker row and saved
    // language on a first start.
    EXPECT_EQ(s.Settings()["language"], 8);
}
