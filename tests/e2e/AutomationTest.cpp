// The command line and script contract: taps, waits, dumps, screenshots and exit statuses.

#include "E2eSupport.h"

using e2e::Session;

TEST(Automation, ScriptTapsWaitsDumpsAndTakesAScreenshot) {
    Session s;
    const auto result = s.Run("wait 0.5\n"
                              "expect #txtCount text=0\n"
                              "tap #btnTap\n"
                              "# a comment line\n"
                              "tap text:Tap\n"
                              "expect #txtCount text=2\n"
                              "dump " + s.Path("dump.json") + "\n"
                              "screenshot " + s.Path("shot.png") + "\n"
                              "quit\n",
                              "--size 540x960 --seed 7");
    ASSERT_EQ(result.status, 0) << result.output;
    const auto dump = s.Json("dump.json");
    EXPECT_EQ(dump["scene"], "PlaceholderScene");
    EXPECT_EQ(dump["orientation"], "portrait");
    const auto button = Session::Node(dump, "PlaceholderScene/btnTap");
    ASSERT_FALSE(button.is_null());
    EXPECT_EQ(button["name"], "btnTap");
    EXPECT_TRUE(button["active"].get<bool>());
    EXPECT_TRUE(button["visible"].get<bool>());
    EXPECT_TRUE(button["interactable"].get<bool>());
    ASSERT_EQ(button["rect"].size(), 4u);
    EXPECT_GT(button["rect"][2].get<double>(), 0.0);
    EXPECT_EQ(Session::Node(dump, "PlaceholderScene/txtCount")["text"], "2");
    int w = 0, h = 0;
    ASSERT_TRUE(e2e::PngSize(Session::ReadFile(s.Path("shot.png")), w, h));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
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
        {"expect #txtCount sideways\n", "", 2, "line 1: expect needs visible, hidden or text=TEXT"},
        {"quit\n", "--frobnicate", 2, "unknown option '--frobnicate'"},
        {"quit\n", "--ads fill=2", 2, "--ads: fill must be a number from 0 to 1"},
        {"quit\n", "--device-language Klingon", 2, "--device-language: unknown language 'Klingon'"},
        {"wait 0.1\nexpect #txtCount text=5\n", "", 3, "line 2: expect #txtCount text=5 failed: shows '0'"},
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
