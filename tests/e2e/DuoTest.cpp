// A duo game from the home screen: both halves answering with two fingers at once and with single
// taps, the scores, finish, the results, play again behind the rewarded video, and home.

#include <filesystem>
#include <map>
#include <regex>

#include "E2eSupport.h"

namespace {
/// The number each match of pattern captures, in the order they stand in text.
std::vector<int> Numbers(const std::string& text, const std::regex& pattern) {
    // The pattern needs a first group that matches digits, since stoi throws on anything else or
    // on a number too big for int. The iterator refers to both text and pattern, but the result
    // holds plain ints, so a temporary regex in the call is fine.
    std::vector<int> numbers;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
        numbers.push_back(std::stoi((*it)[1]));
    }
    return numbers;
}
}  // namespace

using e2e::Session;
using nlohmann::json;

namespace {

// Ends in an underscore so that the number of the half, 0 or 1, can be appended directly.
const std::string HALF = "GameSceneBonus/playGround/listTransformHalf_";

// Button(1, 2) gives ".../listTransformHalf_1/listHalfContent_1/listButton_2". The same string
// serves as a selector in the script and as the start of a path looked up in the dumps, so both
// always mean the same button.
std::string Button(int half, int index) {
    return HALF + std::to_string(half) + "/listHalfContent_" + std::to_string(half) + "/listButton_" + std::to_string(index);
}

// A missing node yields a marker with its path instead of an exception, so a comparison fails with
// a readable message. A node that is found must carry a string under "text".
std::string Text(const json& dump, const std::string& path) {
    const json node = Session::Node(dump, path);
    return node.is_null() ? "<missing " + path + ">" : node["text"].get<std::string>();
}

/// Hint text -> its deck word, from the packaged content (the interface is English here).
std::map<std::string, std::string> WordsByHint() {
    // The content is looked up beside the executable under test, so the words come from the same
    // package the game runs with. If two rows had the same hint, the later one would win.
    const auto assets = std::filesystem::path(TOBRELIN_EXE).parent_path() / "assets" / "content" / "Hint.json";
    std::map<std::string, std::string> words;
    for (const auto& row : json::parse(Session::ReadFile(assets.string()))) words[row["hint"]] = row["word"];
    return words;
}

}  // namespace

// The expected scores are not written down but worked out: the script dumps each question before
// pressing, and after the run the test looks up which pressed options held the right word. The
// presses are fixed in advance, so some may well be wrong, and that is part of the check.
TEST(Duo, BothHalvesAnswerTheScoresAddUpAndPlayAgainAndHomeWork) {
    Session s;
    // Which button each half presses on questions 1 to 4, and whether both press in one frame.
    struct Press {
        int one, two;
        bool together;
    };
    // Question 1, {0, 1, true}, has half 0 press option 0 and half 1 press option 1 through one
    // touch command; question 2, {2, 0, false}, uses two separate taps. Options run from 0 to 2.
    const Press presses[] = {{0, 1, true}, {2, 0, false}, {1, 2, true}, {0, 0, false}};
    std::string script = e2e::FIRST_START + "tap #listCard_0\nwait 0.6\ntap #btnDuo\nwait 1\n" +
                         "screenshot " + s.Path("countdown.png") + "\nwait 3.5\n";
    // The dump has to come before the presses, because it records the options they are judged
    // against. The waits after them add up to 1.1 s, by which time the next question must be up
    // for the next dump.
    for (int q = 0; q < 4; ++q) {
        const Press& p = presses[q];
        script += "dump " + s.Path("q" + std::to_string(q) + ".json") + "\n";
        if (p.together) {
            script += "touch " + Button(0, p.one) + " " + Button(1, p.two) + "\n";
        } else {
            script += "tap " + Button(0, p.one) + "\ntap " + Button(1, p.two) + "\n";
        }
        script += "wait 0.3\n";
        if (q == 0) script += "screenshot " + s.Path("flash.png") + "\n";
        script += "wait 0.8\n";
    }
    // The scores are dumped before the finish, as play again sets them back to 0. The panel must
    // still be there 1 s after play again and gone 6 s later; the last 4 s let the new round begin
    // before its scores are read.
    script += "dump " + s.Path("play.json") + "\n"
              "tap #btnFinish\nwait 0.5\n"
              "expect #finishPanel visible\n"
              "dump " + s.Path("results.json") + "\n"
              "screenshot " + s.Path("results.png") + "\n"
              "tap #btnPlayAgain\n"
              "wait 1\n"
              "expect #finishPanel visible\n"  // the video is still playing
              "wait 6\n"
              "expect GameSceneBonus/finishPanel hidden\n"
              "wait 4\n"
              "expect GameSceneBonus/playGround/imgStrip/imgScore1/txtScore1 text=0\n"
              "expect GameSceneBonus/playGround/imgStrip/imgScore2/txtScore2 text=0\n"
              "dump " + s.Path("again.json") + "\n"
              "tap #btnFinish\nwait 0.5\n"
              "tap #btnHome\nwait 1\n"
              "expect HomeScene visible\n"
              "quit\n";
    const auto result = s.Run(script, "--seed 5");
    ASSERT_EQ(result.status, 0) << result.output;

    // Work out from what each half showed which presses were right.
    const auto wordsByHint = WordsByHint();
    // expected1 counts for half 0, which the results call Player 1, and expected2 for half 1,
    // Player 2.
    int expected1 = 0, expected2 = 0;
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        const json dump = s.Json("q" + std::to_string(q) + ".json");
        EXPECT_EQ(dump["orientation"], "landscape-left");
        const std::string hint = Text(dump, HALF + "1/listHalfContent_1/imgHint/txtTitle");
        // Stops the test here when the hint is unknown, since at() on the next line would throw.
        ASSERT_EQ(wordsByHint.count(hint), 1u) << hint;
        const std::string answer = wordsByHint.at(hint);
        EXPECT_EQ(Text(dump, HALF + "0/listHalfContent_0/imgHint/txtTitle"), hint) << "both halves show the same hint";
        const auto pressed = [&](int half, int index) { return Text(dump, Button(half, index) + "/listText_" + std::to_string(index)); };
        int shown = 0;
        for (int i = 0; i < 3; ++i) shown += pressed(1, i) == answer;
        EXPECT_EQ(shown, 1) << "the answer is one of the three options";
        // The comparison adds 1 for a right press and 0 for a wrong one. If option 0 held the
        // answer to question 1 but option 1 did not, the count after it would be 1 to 0.
        expected1 += pressed(0, presses[q].one) == answer;
        expected2 += pressed(1, presses[q].two) == answer;
    }
    const json play = s.Json("play.json");
    EXPECT_EQ(Text(play, "GameSceneBonus/playGround/imgStrip/imgScore1/txtScore1"), std::to_string(expected1));
    EXPECT_EQ(Text(play, "GameSceneBonus/playGround/imgStrip/imgScore2/txtScore2"), std::to_string(expected2));

    const json results = s.Json("results.json");
    EXPECT_EQ(results["orientation"], "portrait");
    // On equal scores this is false, so the test then expects Player 2 in the winner's place.
    const bool oneWins = expected1 > expected2;
    EXPECT_EQ(Text(results, "GameSceneBonus/finishPanel/txtNameWin"), oneWins ? "Player 1" : "Player 2");
    EXPECT_EQ(Text(results, "GameSceneBonus/finishPanel/txtNameLose"), oneWins ? "Player 2" : "Player 1");
    EXPECT_EQ(Text(results, "GameSceneBonus/finishPanel/imgCircleWin/imgScoreWin/txtScoreWin"),
              std::to_string(oneWins ? expected1 : expected2));
    EXPECT_EQ(Text(results, "GameSceneBonus/finishPanel/imgScoreLose/txtScoreLose"),
              std::to_string(oneWins ? expected2 : expected1));
    EXPECT_EQ(s.Json("again.json")["orientation"], "landscape-left");

    const std::string log = s.Log();
    // The deck's whole list is copied, and each of the four questions takes its answer out of it.
    const std::vector<int> before = Numbers(log, std::regex("List before remove: (\\d+)"));
    // The log also covers the round after play again, so there may be more than four entries; the
    // check below uses the fourth, not the last. A list of 80 words would log 79, 78, 77 and 76,
    // and after[3] is 80 - 4 = 76.
    const std::vector<int> after = Numbers(log, std::regex("List after remove: (\\d+)"));
    ASSERT_FALSE(before.empty()) << log;
    ASSERT_GE(after.size(), 4u) << log;
    EXPECT_GE(before.front(), 80) << "a built-in deck";
    EXPECT_EQ(after[3], before.front() - 4) << "four questions asked, one word out of the list each";
    for (const char* shot : {"countdown.png", "flash.png", "results.png"}) {
        int w = 0, h = 0;
        EXPECT_TRUE(e2e::PngSize(Session::ReadFile(s.Path(shot)), w, h)) << shot;
    }
}

// With no selector the command is bad usage, status 2. With two, one good node is not enough: the
// message has to name the selector that matched nothing, even though it comes second.
TEST(Duo, TouchNeedsASelectorAndVisibleNodes) {
    Session s;
    auto bad = s.Run("touch\n");
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_NE(bad.output.find("line 1: touch needs"), std::string::npos) << bad.output;
    auto missing = s.Run("wait 1\ntouch #btnAgree #noSuchNode\n");
    EXPECT_EQ(missing.status, 3) << missing.output;
    EXPECT_NE(missing.output.find("line 2: touch: no visible node matches '#noSuchNode'"), std::string::npos) << missing.output;
}
