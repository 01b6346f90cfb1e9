// The command line and script contract: taps, waits, dumps, screenshots and exit statuses.

#include <fstream>

#include "E2eSupport.h"

using e2e::Session;

// One run carries both halves of the contract: everything up to the last tap must work, and that
// tap is meant to fail. The files the script wrote before the failure are then read back, so the
// test also shows that a failing script keeps its earlier dumps and screenshot.
TEST(Automation, ScriptTapsWaitsDumpsAndTakesAScreenshot) {
    Session s;
    // FIRST_START comes first because each Session begins with an empty data folder, so the
    // consent, the language picker and the how-to stand in front of the deck list. Without it the
    // tap on #listCard_0 would not meet the screen it expects.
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
    // An assertion that stops the test, since the checks below parse files that a run ending early
    // may not have written. The closing quit is not reached, which is why the status is 3 and not
    // 0.
    ASSERT_EQ(result.status, 3) << "the last tap names a text no node shows\n" << result.output;
    // The number counts lines of the whole script, with FIRST_START and the comment line included:
    // 7 lines from FIRST_START, then 11 more up to the tap, gives 18. Adding a line to either part
    // moves it.
    EXPECT_NE(result.output.find("line 18: tap: no visible node matches 'text:Back'"), std::string::npos) << result.output;
    const auto home = s.Json("home.json");
    EXPECT_EQ(home["scene"], "HomeScene");
    EXPECT_EQ(home["orientation"], "portrait");
    // Node compares the full path from the scene root, so the short #name selectors of the script
    // do not work here. A change in the node tree above the card means changing this path too.
    const auto card = Session::Node(home, "HomeScene/mainUI/nMainContent/scrollDecks/listContent/firstTabContent/listCard_0/btnChoose");
    ASSERT_FALSE(card.is_null()) << home.dump(1);
    EXPECT_EQ(card["name"], "btnChoose");
    EXPECT_TRUE(card["active"].get<bool>());
    EXPECT_TRUE(card["visible"].get<bool>());
    EXPECT_TRUE(card["interactable"].get<bool>());
    // The rect holds left, top, width and height, so index 2 below is the width; a button laid out
    // with no width would fail there.
    ASSERT_EQ(card["rect"].size(), 4u);
    EXPECT_GT(card["rect"][2].get<double>(), 0.0);

    const auto turn = s.Json("turn.json");
    EXPECT_EQ(turn["scene"], "GameScene");
    EXPECT_EQ(turn["orientation"], "landscape-left");
    // The window is asked for as 540x960, but the shot is taken during the turn, so the sides come
    // out swapped as 960 by 540. PngSize reads them from the PNG header without decoding the
    // image.
    int w = 0, h = 0;
    ASSERT_TRUE(e2e::PngSize(Session::ReadFile(s.Path("shot.png")), w, h));
    EXPECT_EQ(w, 960) << "the turn turns the screen to landscape";
    EXPECT_EQ(h, 540);
}

// Separates the two kinds of failure: 2 for a script or flag that cannot be understood, 3 for a
// well-formed step that fails while running. The last case gives 0.
TEST(Automation, BadUsageAndFailedExpectationsHaveTheirExitStatus) {
    Session s;
    struct Case {
        const char* script;
        const char* flags;
        int status;
        const char* message;
    };
    // Asking for a missing node to be visible fails with "no such node", while asking for it to be
    // hidden succeeds, as the last case shows. A misspelt name in an "expect ... hidden" line
    // therefore goes unnoticed.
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
    // The cases share one Session, so Run overwrites script.txt each time but the data folder
    // carries over from case to case. The checks do not stop the loop, and the script and flags in
    // the message tell which case failed.
    for (const auto& c : cases) {
        const auto result = s.Run(c.script, c.flags);
        EXPECT_EQ(result.status, c.status) << c.script << c.flags << "\n" << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << "wanted: " << c.message << "\ngot: " << result.output;
    }
}

TEST(Automation, NumbersOutOfRangeAndWrongPathsAreBadUsage) {
    Session s;
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the first run looks at it.
    std::ofstream(s.Path("a-file")) << "not a folder";
    // An empty name gives the session folder itself. The quotes are needed because Run pastes the
    // flags into a shell command, where a space in the path would split it.
    const std::string folder = "'" + s.Path("") + "'";
    // Holds std::string rather than const char* because some messages are built from s.Path, and a
    // pointer into such a temporary would dangle once the table is made.
    struct Case {
        std::string script;
        std::string flags;
        int status;
        std::string message;
    };
    // Limits are probed one step outside: 86401 against 86400, 5184001 against 5184000, and a seed
    // of 2^64 where 2^64 - 1 is the largest. The nan cases matter because every ordered comparison
    // with nan is false, so a plain "below the minimum or above the maximum" test would let it in.
    // 29 February is refused for 2025 but accepted for 2024, a leap year, in the last case.
    const Case cases[] = {
        // Script numbers: past the range, not finite, or not whole where they must be.
        {"wait 86401\n", "", 2, "line 1: wait needs SECONDS from 0 to 86400"},
        {"wait 1\n# two\nwait 1e300\n", "", 2, "line 3: wait needs SECONDS"},
        {"wait -0.5\n", "", 2, "line 1: wait needs SECONDS"},
        {"wait nan\n", "", 2, "line 1: wait needs SECONDS"},
        {"frames 5184001\n", "", 2, "line 1: frames needs a whole number N from 0 to 5184000"},
        {"frames 1e12\n", "", 2, "line 1: frames needs"},
        {"frames 2.5\n", "", 2, "line 1: frames needs"},
        {"drag #btnAgree 100001 0\n", "", 2, "line 1: drag DX and DY must be pixels from -100000 to 100000"},
        {"drag #btnAgree 0 -1e9\n", "", 2, "line 1: drag DX and DY"},
        {"drag #btnAgree 10 0 3601\n", "", 2, "line 1: drag SECONDS must be from 0 to 3600"},
        {"drag #btnAgree 10 0 inf\n", "", 2, "line 1: drag SECONDS"},
        {"select #dropdown 100001\n", "", 2, "line 1: select INDEX must be a whole number from 0 to 100000"},
        {"select #dropdown -1\n", "", 2, "line 1: select INDEX"},
        {"tilt 16.5\n", "", 2, "line 1: tilt needs Z in g from -16 to 16"},
        {"tilt -17\n", "", 2, "line 1: tilt needs Z"},
        // Flags.
        {"quit\n", "--size 0x960", 2, "--size: expected WxH with sides from 1 to 16384, got '0x960'"},
        {"quit\n", "--size 540x16385", 2, "--size: expected WxH"},
        {"quit\n", "--size 99999999999999999999x5", 2, "--size: expected WxH"},
        {"quit\n", "--size 540x-960", 2, "--size: expected WxH"},
        {"quit\n", "--seed 18446744073709551616", 2, "--seed: expected a whole number from 0 to 18446744073709551615"},
        {"quit\n", "--seed -1", 2, "--seed: expected a whole number"},
        {"quit\n", "--seed 12abc", 2, "--seed: expected a whole number"},
        {"quit\n", "--ads fill=nan", 2, "--ads: fill must be a number from 0 to 1, got 'nan'"},
        {"quit\n", "--ads latency=inf", 2, "--ads: latency must be a number of seconds"},
        {"quit\n", "--now '2026-02-30 10:00'", 2, "--now: expected a real date and time"},
        {"quit\n", "--now '2025-02-29 10:00'", 2, "--now: expected a real date and time"},
        {"quit\n", "--now '2026-04-31 10:00'", 2, "--now: expected a real date and time"},
        // Paths: the last --script and --data-dir win over the ones the session passes.
        {"quit\n", "--script " + folder, 2, "--script: '" + s.Path("") + "' is a folder, not a script file"},
        {"quit\n", "--data-dir '" + s.Path("a-file") + "'", 2, "--data-dir: '" + s.Path("a-file") + "' is a file, not a folder"},
        {"quit\n", "--data-dir '" + s.Path("a-file") + "/data'", 2, "--data-dir: cannot make the folder"},
        // The edges of every range are fine.
        {"wait 0\nframes 0\ntilt -16\ntilt 16\ntilt 0\nwait 0.1\nquit\n",
         "--size 1x1 --seed 18446744073709551615 --now '2024-02-29 23:59' --ads fill=0,latency=0", 0, ""},
    };
    for (const auto& c : cases) {
        const auto result = s.Run(c.script, c.flags);
        EXPECT_EQ(result.status, c.status) << c.script << c.flags << "\n" << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << "wanted: " << c.message << "\ngot: " << result.output;
        // Run merges standard error into the output, so finding the message anywhere would not
        // show where it stands. For bad usage it has to be on the first line; if there is no
        // newline, substr takes the whole output.
        if (c.status == 2) {
            const std::string firstLine = result.output.substr(0, result.output.find('\n'));
            EXPECT_NE(firstLine.find(c.message), std::string::npos) << "one line names it: " << result.output;
        }
    }
}
