// The command line and script contract: taps, waits, dumps, screenshots and exit statuses.

#include "E2eSupport.h"

using e2e::Session;

TEST(Automation, ScriptTapsWaitsDumpsAndTakesAScreenshot) {
    Session s;
    const auto result = s.Run(e2e::FIRST_START +
                              "expect HomeScene/mainUI/nMainContent/txtTitle text=Tobrelin\n"
                              "dump " + s.Path("home.json") + "\n"
                              "# a comment line\n"
                              "tap #listCard_0\n"
                              "wait 0.5\n"
                              "tap #btnPlay\n"
                              "wait 0.5\n"
                              "expect #txtStatus visible\n"
                              "dump " + s.Path("turn.json") + "\n"
                              "screenshot " + s.Path("shot.png") + "\n"
                              "tap text:Back\n"
                              "quit\n",
                              "--size 540x960 --seed 7");
    ASSERT_EQ(result.status, 3) << "the last tap names a text no node shows\n" << result.output;
    EXPECT_NE(result.output.find("line 18: tap: no visible node matches 'text:Back'"), std::string::npos) << result.output;
    const auto home = s.Json("home.json");
    EXPECT_EQ(home["scene"], "HomeScene");
    EXPECT_EQ(home["orientation"], "portrait");
    const auto card = Session::Node(home, "HomeScene/mainUI/nMainContent/scrollDecks/listContent/firstTabContent/listCard_0/btnChoose");
    ASSERT_FALSE(card.is_null()) << home.dump(1);
    EXPECT_EQ(card["name"], "btnChoose");
    EXPECT_TRUE(card["active"].get<bool>());
    EXPECT_TRUE(card["visible"].get<bool>());
    EXPECT_TRUE(card["interactable"].get<bool>());
    ASSERT_EQ(card["rect"].size(), 4u);
    EXPECT_GT(card["rect"][2].get<double>(), 0.0);

    const auto turn = s.Json("turn.json");
    EXPECT_EQ(turn["scene"], "GameScene");
    EXPECT_EQ(turn["orientation"], "landscape-left");
    int w = 0, h = 0;
    ASSERT_TRUE(e2e::PngSize(Session::ReadFile(s.Path("shot.png")), w, h));
    EXPECT_EQ(w, 960) << "the turn turns the screen to landscape";
    EXPECT_EQ(h, 540);
}

TEST(Automation, BadUsageAndFailedExpectationsHaveTheirExitStatus) {
    Session s;
    struct Case {
        const char* script;
        const char* flags;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\nfly away\n", "", 2, "line 2: unknown command 'fly'"},
        {"wait\n", "", 2, "line 1: wait needs SECONDS"},
        {"expect #txtTitle sideways\n", "", 2, "line 1: expect needs visible, hidden or text=TEXT"},
        {"quit\n", "--frobnicate", 2, "unknown option '--frobnicate'"},
        {"quit\n", "--ads fill=2", 2, "--ads: fill must be a number from 0 to 1"},
        {"quit\n", "--device-language Klingon", 2, "--device-language: unknown language 'Klingon'"},
        {"wait 5\nexpect #txtTitle text=Home\n", "", 3, "line 2: expect #txtTitle text=Home failed: shows 'Tobrelin'"},
        {"wait 0.1\nexpect #nothingHere visible\n", "", 3, "line 2: expect #nothingHere visible failed: no such node"},
        {"wait 0.1\ntap #nothingHere\n", "", 3, "line 2: tap: no visible node matches '#nothingHere'"},
        {"wait 0.1\nexpect #nothingHere hidden\nquit\n", "", 0, ""},
    };
    for (const auto& c : cases) {
        const auto result = s.Run(c.script, c.flags);
        EXPECT_EQ(result.status, c.status) << c.script << c.flags << "\n" << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << "wanted: " << c.message << "\ngot: " << result.output;
    }
}
