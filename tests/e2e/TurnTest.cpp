// A whole turn from the home screen: tilt answers, the timer's end, the results and back.

#include "E2eSupport.h"

using e2e::Session;

// The five tilts take 5 x 0.6 = 3 seconds of a 30 second turn, so the later wait of 30 seconds
// runs past the timer's end. The 6.6 seconds after Play cover the intro; a tilt sent sooner would
// not fall in the turn.
TEST(Turn, TiltThroughFiveAnswersThenResultsAndBackToDecks) {
    Session s;
    std::string script = e2e::FIRST_START + "tap #listCard_0\nwait 0.5\ntap #btnMinus\ntap #btnPlay\nwait 6.6\n";
    // Down, up, down, down, up: each tilt held 0.2 s, then upright for 0.4 s.
    for (const char* z : {"1", "-1", "1", "1", "-1"}) script += std::string("tilt ") + z + "\nwait 0.2\ntilt 0\nwait 0.4\n";
    script += "screenshot " + s.Path("play.png") + "\n"
              "wait 30\n"
              "expect #finishPanel visible\n"
              "expect #txtGot text=3\n"
              "dump " + s.Path("results.json") + "\n"
              "screenshot " + s.Path("results.png") + "\n"
              "tap #btnAllDeck\n"
              "wait 1\n"
              "expect HomeScene visible\n"
              "quit\n";
    const auto result = s.Run(script, "--seed 11 --ads off");
    ASSERT_EQ(result.status, 0) << result.output;
    // The script's three tilts to 1 are the right answers shown in #txtGot. The two to -1 add
    // nothing to that score but still get a row each, so five rows are expected.
    const auto dump = s.Json("results.json");
    EXPECT_EQ(dump["orientation"], "portrait");
    int rows = 0;
    for (const auto& node : dump["nodes"]) {
        const std::string path = node["path"];
        // The path must start at the results list, so a word shown elsewhere in the scene is not
        // counted, and inactive rows are left out.
        if (path.find("GameScene/finishPanel/scrollWords/wordsParent/listWordDisplay") == 0 &&
            path.find("/txtWord") != std::string::npos && node["active"].get<bool>()) {
            ++rows;
            EXPECT_FALSE(node["text"].get<std::string>().empty());
        }
    }
    EXPECT_EQ(rows, 5) << "one row per answer";
    const auto settings = s.Settings();
    const auto record = nlohmann::json::parse(settings["gamedata"].get<std::string>());
    EXPECT_EQ(record["playTimeCount"], 1);
}
