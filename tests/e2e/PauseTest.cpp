// A phone put away in the middle of a turn: the turn stands still until it comes back.

#include "E2eSupport.h"

using e2e::Session;

TEST(Pause, ATurnInTheBackgroundKeepsItsClockAndCountsNoTilts) {
    Session s;
    const std::string script =
        e2e::FIRST_START +
        "tap #listCard_0\nwait 0.5\ntap #btnMinus\ntap #btnPlay\n"
        "wait 8.6\n"  // the intro, then two seconds of play
        "dump " + s.Path("before.json") + "\n"
        "focus lost\n"
        "tilt 1\nwait 0.5\ntilt -1\nwait 0.5\ntilt 0\n"
        "wait 10\n"
        "focus gained\n"
        "dump " + s.Path("after.json") + "\n"
        // The 30 s turn had about 28 s left: still running 25 s later, over 4 s after that.
        "wait 25\n"
        "expect #finishPanel hidden\n"
        "wait 4\n"
        "expect #finishPanel visible\n"
        "expect #txtGot text=0\n"
        "dump " + s.Path("results.json") + "\n"
        "quit\n";
    const auto result = s.Run(script, "--seed 11 --ads off");
    ASSERT_EQ(result.status, 0) << result.output;

    const auto timer = [&](const char* file) {
        const auto dump = s.Json(file);
        for (const auto& node : dump["nodes"]) {
            if (node["name"] == "txtTime") return node["text"].get<std::string>();
        }
        return std::string("(no txtTime)");
    };
    EXPECT_EQ(timer("before.json"), "00:28");
    EXPECT_EQ(timer("after.json"), timer("before.json")) << "the clock stood still in the background";

    int rows = 0;
    const auto results = s.Json("results.json");
    for (const auto& node : results["nodes"]) {
        const std::string path = node["path"];
        if (path.find("/listWordDisplay") != std::string::npos && path.find("/txtWord") != std::string::npos &&
            node["active"].get<bool>()) {
            ++rows;
        }
    }
    EXPECT_EQ(rows, 0) << "tilts while away answered nothing";
}
