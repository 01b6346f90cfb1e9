// The offline notice as a player meets it: an --offline start shows it, Try Again keeps it while
// still offline, Play Offline puts it away for the launch and the decks play; a start that reaches
// the test page shows nothing.

#include "E2eSupport.h"

using e2e::Session;

// The notice comes ahead of the language picker: the picker is expected only once Play Offline has
// been tapped. One run then goes through a short turn and back home, which shows that the
// dismissal outlasts the scene changes.
TEST(NetworkFlow, AnOfflineStartShowsTheNoticeAndPlayOfflineLetsTheGameBePlayed) {
    Session s;
    // The 7 second wait lets the turn's intro pass before the tilt. One tilt to 1 and back upright
    // is one right answer, hence the 1 in #txtGot, and #btnFinish ends the turn without waiting
    // for the timer.
    const auto result = s.Run("wait 1\n"
                              "tap #btnAgree\n"
                              "wait 4\n"
                              "expect #networkPopup visible\n"
                              "expect #btnCloseNetwork visible\n"
                              "expect #btnPlayOffline visible\n"
                              "tap #btnCloseNetwork\n"
                              "wait 1\n"
                              "expect #networkPopup visible\n"
                              "tap #btnPlayOffline\n"
                              "wait 0.5\n"
                              "expect #networkPopup hidden\n"
                              "expect #firstLangPopup visible\n"
                              "tap #btnChange\n"
                              "wait 0.5\n"
                              "tap #btnCloseHowTo\n"
                              "wait 0.5\n"
                              "tap #listCard_0\n"
                              "wait 0.5\n"
                              "tap #btnPlay\n"
                              "wait 7\n"
                              "expect GameScene visible\n"
                              "tilt 1\n"
                              "wait 0.2\n"
                              "tilt 0\n"
                              "wait 0.5\n"
                              "tap #btnFinish\n"
                              "wait 1\n"
                              "expect #finishPanel visible\n"
                              "expect #txtGot text=1\n"
                              "tap #btnAllDeck\n"
                              "wait 2\n"
                              "expect HomeScene visible\n"
                              "expect #networkPopup hidden\n"
                              "quit\n",
                              "--offline --seed 3 --ads off");
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string log = s.Log();
    // The log has to show the failed check and the player's choice, and the last of these checks
    // makes sure that no later check reported a network.
    EXPECT_NE(log.find("No network: offline"), std::string::npos) << log;
    EXPECT_NE(log.find("Playing offline"), std::string::npos) << log;
    EXPECT_EQ(log.find("Have network"), std::string::npos) << log;
}

// The notice is looked for twice, about five seconds apart, so one that turns up late fails the
// test too.
TEST(NetworkFlow, AStartThatReachesTheTestPageShowsNoNotice) {
    Session s;
    const auto result = s.Run("wait 1\n"
                              "tap #btnAgree\n"
                              "wait 4\n"
                              "expect #networkPopup hidden\n"
                              "expect #firstLangPopup visible\n"
                              "wait 5\n"
                              "expect #networkPopup hidden\n"
                              "quit\n");
    ASSERT_EQ(result.status, 0) << result.output;
    // The log covers the time between the two looks: a notice that came and went would leave the
    // popup hidden at both. The shorter text matches whatever reason follows it.
    EXPECT_EQ(s.Log().find("No network"), std::string::npos) << s.Log();
}
