// The duo game: countdown, questions, answers on both halves, the clock, running out of words, and
// the results with their ways on.

#include <set>

#include "engine/HtmlColor.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "game/play/GameManager.h"
#include "play/DuoFixture.h"

namespace {

using game::content::DataUseInGame;
using game::play::BonusManager;
using game::play::HalfContentController;

// The two fixtures add nothing; they only sort the tests into one suite for the game and one for
// the results panel.
class Duo : public testsupport::DuoFixture {};
class DuoResults : public testsupport::DuoFixture {};

// A colour code that cannot be parsed fails the calling test here, so a later comparison is not
// the only sign of it.
platform::Color Parsed(const char* hex) {
    platform::Color color;
    EXPECT_TRUE(engine::ParseHtmlColor(hex, color));
    return color;
}

// Works out the expected title without asking the scene: "Ameise" leads to the row of "Ant", its
// hint is "Tiny and strong.", and the content's German version puts "DE " in front. For "Maus" the
// first matching row wins, so this suits decks without shared German texts.
std::string GermanHintOf(const std::string& german) {
    for (const auto& row : DataUseInGame::Data().listDataLang) {
        // Ids of word rows begin with w; the check keeps hint and ui rows from being taken for a
        // word.
        if (row.German == german && row.ID[0] == 'w') return "DE " + BonusManager::GetHintOfWord(row.English);
    }
    // No title in the content reads like this, so an unknown word makes the comparison in the test
    // fail.
    return "?";
}

// The waits add up along the countdown: "2" at 1 s, "1" at 2 s and "los" at 3 s. At 4.1 s play
// must not have begun, and at 4.3 s it must have, which brackets the 4.25 s.
TEST_F(Duo, CountdownPulsesThreeTwoOneGoThenPlayBeginsWithTheFirstQuestionAndTheClock) {
    auto& manager = StartDuo(60);
    EXPECT_EQ(engine::Screen::GetOrientation(), engine::Orientation::LandscapeLeft);
    EXPECT_EQ(manager.canvasScaler->referenceResolution, (platform::Vec2{1920, 1080}));
    EXPECT_FALSE(Playing());
    EXPECT_EQ(manager.txtStatus->text, "3");
    Seconds(0.5);
    // Half a second into a number its pulse is at its largest; at the full second the next number
    // starts again from scale 1. The tolerance allows for the frames already spent in StartDuo.
    EXPECT_NEAR(manager.txtStatus->GetNode().LocalScale().x, BonusManager::COUNTDOWN_SCALE, 0.1f);
    Seconds(0.5);
    EXPECT_EQ(manager.txtStatus->text, "2");
    EXPECT_NEAR(manager.txtStatus->GetNode().LocalScale().x, 1.0f, 0.1f);
    Seconds(1);
    EXPECT_EQ(manager.txtStatus->text, "1");
    Seconds(1);
    EXPECT_EQ(manager.txtStatus->text, "los");
    // Player 1 reads the same countdown on their own side.
    EXPECT_EQ(Engine().Scenes().ActiveRoot()->Find("txtStatusTwin/txtStatus")->GetComponent<engine::ui::Text>()->text, "los");
    Seconds(1.1);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(Count(audio.played, "start"), 0);
    Seconds(0.2);
    ASSERT_TRUE(Playing()) << "play begins 4.25 s after the countdown starts";
    // The text stays where its rise ended and is only switched off, so its last position can still
    // be read.
    EXPECT_FLOAT_EQ(manager.txtStatus->GetNode().LocalPosition().y, BonusManager::STATUS_RISE_HEIGHT);
    EXPECT_FALSE(manager.txtStatus->GetNode().ActiveSelf());
    EXPECT_EQ(Count(audio.played, "start"), 1);
    EXPECT_EQ(HeavyVibrations(), 4) << "one heavy vibration on 3, 2, 1 and go";
    EXPECT_EQ(manager.txtTime->text, "01:00");
    EXPECT_EQ(manager.txtScore1->text, "0");
    EXPECT_EQ(manager.txtScore2->text, "0");
    EXPECT_FALSE(Half(1).txtTitle->text.empty());
    EXPECT_EQ(manager.translatedCorrect, "Richtig");
    EXPECT_EQ(manager.translatedIncorrect, "Falsch");
}

TEST_F(Duo, TheHalvesSplitTheLandscapeScreenInTwoOnEveryShape) {
    struct Case {
        int portraitWidth, portraitHeight;
        float expectedUnits;  // each half's width in the layout's units
    };
    // The expected widths follow from a 1920 by 1080 layout scaled by the smaller of the two
    // screen ratios. 1080x2400 turns into 2400 by 1080, where the height gives scale 1 and each
    // half gets 1200 units. 1200x1600 turns into 1600 by 1200, where the width gives 0.833, the
    // canvas stays 1920 wide and each half gets 960.
    for (const Case& c : {Case{1080, 1920, 960}, Case{1080, 2400, 1200}, Case{540, 960, 960}, Case{1200, 1600, 960}}) {
        SCOPED_TRACE(std::to_string(c.portraitWidth) + "x" + std::to_string(c.portraitHeight));
        // The old engine goes before the resize, so the new game is laid out for the new size from
        // its start. References into the earlier scene end here too.
        engine_.reset();
        renderer.Resize(c.portraitWidth, c.portraitHeight);
        auto& manager = StartDuo(60);
        Frames(1);
        // The duo game lies on its side, so the long edge of the portrait size is the width.
        const float screenWidth = static_cast<float>(c.portraitHeight);
        const platform::RectF left = manager.listTransformHalf[0]->ScreenRect();
        const platform::RectF right = manager.listTransformHalf[1]->ScreenRect();
        EXPECT_FLOAT_EQ(manager.listTransformHalf[0]->SizeDelta().x, c.expectedUnits);
        EXPECT_NEAR(left.x, 0.0f, 0.5f);
        EXPECT_NEAR(left.w, screenWidth / 2, 0.5f);
        EXPECT_NEAR(right.x, screenWidth / 2, 0.5f);
        EXPECT_NEAR(right.w, screenWidth / 2, 0.5f);
        // Scaling both axes by -1 equals half a turn, so player 1 can read their half from the
        // opposite side of the device.
        EXPECT_EQ(manager.listTransformHalf[0]->LocalScale(), (platform::Vec2{-1, -1})) << "player 1's half is turned";
    }
}

TEST_F(Duo, AQuestionShowsTheHintAndTheWordWithTwoOthersOnBothHalves) {
    auto& manager = StartDuo(300);
    UntilPlay();
    const auto one = Options(1);
    const auto two = Options(2);
    // Both halves must offer the same three texts but may order them differently, so they are
    // compared as multisets. The set after it shows that the three differ, and the count that
    // exactly one is the answer.
    EXPECT_EQ(std::multiset<std::string>(one.begin(), one.end()), std::multiset<std::string>(two.begin(), two.end()));
    EXPECT_EQ(std::set<std::string>(one.begin(), one.end()).size(), 3u);
    EXPECT_EQ(std::count(one.begin(), one.end(), manager.currentAnswer), 1);
    EXPECT_EQ(Half(1).txtTitle->text, GermanHintOf(manager.currentAnswer));
    EXPECT_EQ(Half(2).txtTitle->text, Half(1).txtTitle->text);
    EXPECT_TRUE(log.Has("I List before remove: 6"));
    EXPECT_TRUE(log.Has("I List after remove: 5"));
    // Of the six words the one being asked has moved from the open list to the used one, which
    // leaves five and one.
    EXPECT_EQ(manager.listCurrentWords.size(), 5u);
    EXPECT_EQ(manager.listTempContain.size(), 1u);
    // Zoo is the first deck in the file. Its six words must survive, or a second game on the deck
    // would start with fewer.
    EXPECT_EQ(DataUseInGame::Data().listWordData[0].word.size(), 6u) << "the deck itself is never changed";
}

TEST_F(Duo, OneRightOneWrongFlashesBothHalvesAndOpensTheNextQuestion) {
    auto& manager = StartDuo(300);
    UntilPlay();
    const std::string firstTitle = Half(1).txtTitle->text;
    // The countdown has already vibrated, so only the difference counts from here.
    const int heavyBefore = HeavyVibrations();
    // Single taps, one after the other.
    Tap(Option(1, true));
    Tap(Option(2, false));
    EXPECT_FALSE(Half(1).imgStatus->GetNode().ActiveSelf()) << "resolved 0.2 s after the second answer";
    Seconds(0.2);
    ASSERT_TRUE(Half(1).imgStatus->GetNode().ActiveSelf());
    ASSERT_TRUE(Half(2).imgStatus->GetNode().ActiveSelf());
    EXPECT_EQ(Half(1).imgStatus->color, Parsed(HalfContentController::greenCode));
    EXPECT_EQ(Half(1).txtStatus->text, "Richtig");
    EXPECT_EQ(Half(2).imgStatus->color, Parsed(HalfContentController::redCode));
    EXPECT_EQ(Half(2).txtStatus->text, "Falsch");
    EXPECT_EQ(manager.score1, 1);
    EXPECT_EQ(manager.score2, 0);
    EXPECT_EQ(manager.txtScore1->text, "1");
    EXPECT_EQ(manager.txtScore2->text, "0");
    EXPECT_EQ(HeavyVibrations(), heavyBefore + 2) << "a heavy vibration for each resolved answer";
    // The next question is in place while the flash still covers the halves, so the title has
    // changed and the buttons are open again with their normal picture.
    EXPECT_NE(Half(1).txtTitle->text, firstTitle);
    for (int player : {1, 2}) {
        for (auto* button : Half(player).listButton) {
            EXPECT_TRUE(button->IsInteractable());
            EXPECT_EQ(button->img()->sprite, Half(player).spNormal);
        }
    }
    Seconds(0.5);
    // Half a second later the score texts are at their resting size. Player 1's rests at -1 and
    // not at 1, because it is turned like that half.
    EXPECT_FLOAT_EQ(manager.txtScore1->GetNode().LocalScale().x, -1.0f) << "player 1's score rests turned";
    EXPECT_FLOAT_EQ(manager.txtScore2->GetNode().LocalScale().x, 1.0f);
    Seconds(0.3);
    EXPECT_FALSE(Half(1).imgStatus->GetNode().ActiveSelf()) << "the flash hides 0.75 s later";
    EXPECT_FALSE(Half(2).imgStatus->GetNode().ActiveSelf());
}

TEST_F(Duo, OnlyOnePlayerAnsweringWaitsForTheOther) {
    auto& manager = StartDuo(300);
    UntilPlay();
    const std::string title = Half(1).txtTitle->text;
    // The texts are kept in button order, so a reshuffle during the wait would be noticed as well
    // as a new question.
    const auto options = Options(2);
    engine::Node& picked = Option(2, true);
    Tap(picked);
    // Far longer than the 0.2 s that follow a second answer, so a delay that started with the
    // first answer would show up here.
    Seconds(5);
    EXPECT_EQ(manager.score2, 0);
    EXPECT_FALSE(Half(2).imgStatus->GetNode().ActiveSelf());
    EXPECT_EQ(Half(1).txtTitle->text, title);
    EXPECT_EQ(Options(2), options);
    EXPECT_EQ(picked.GetComponent<engine::ui::Image>()->sprite, Half(2).spSelect);
    for (auto* button : Half(2).listButton) EXPECT_FALSE(button->IsInteractable()) << "the half is locked";
    for (auto* button : Half(1).listButton) EXPECT_TRUE(button->IsInteractable());
    Tap(picked);  // a locked half takes no second answer
    // The list holds one entry for each half that has answered, so a repeated tap must not make it
    // look as if both had.
    EXPECT_EQ(manager.listHaveAnswer.size(), 1u);

    // The missing answer resolves the question. Player 2 still gets the point for the answer given
    // more than five seconds earlier, and player 1 gets none.
    Tap(Option(1, false));
    Seconds(0.25);
    EXPECT_EQ(manager.score1, 0);
    EXPECT_EQ(manager.score2, 1);
}

TEST_F(Duo, BothHalvesPressedInTheSameFrameBothCount) {
    auto& manager = StartDuo(300);
    UntilPlay();
    Touch({&Option(1, true), &Option(2, true)});
    // Touch has run only two frames, far less than the 0.2 s delay, so both answers are still
    // waiting to be resolved.
    EXPECT_EQ(manager.listHaveAnswer.size(), 2u);
    Seconds(0.25);
    EXPECT_EQ(manager.score1, 1);
    EXPECT_EQ(manager.score2, 1) << "answering first gives no advantage";
}

TEST_F(Duo, AFourWordDeckGivesFourQuestionsTheLastTwoWithTheFirstWordsThenRunsOut) {
    auto& manager = StartDuo(300, "Four");
    UntilPlay();
    std::vector<std::string> asked;
    for (int question = 1; question <= 4; ++question) {
        SCOPED_TRACE(question);
        ASSERT_TRUE(Playing());
        const auto options = Options(1);
        // From the third question on, the two wrong options come from the words asked first and
        // second, and not from the word still to come or, in the fourth, from the third one.
        if (question >= 3) {
            for (const auto& option : options) {
                if (option == manager.currentAnswer) continue;
                EXPECT_TRUE(option == asked[0] || option == asked[1]) << option << " is not one of the first two words";
            }
        }
        asked.push_back(manager.currentAnswer);
        // Player 1 is right four times and player 2 only in questions 2 and 4, which gives the 4
        // to 2 checked below.
        AnswerBoth(true, question % 2 == 0);
    }
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), 4u) << "every word asked once";
    EXPECT_TRUE(manager.outOfWords->ActiveSelf());
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(ResultsShown());
    // The notice came 0.2 s after the answers, one second ago; the results follow 2 s after it.
    Seconds(0.9);
    EXPECT_FALSE(ResultsShown());
    Seconds(0.4);
    ASSERT_TRUE(ResultsShown());
    EXPECT_EQ(Results().txtScoreWin->text, "4");
    EXPECT_EQ(Results().txtScoreLose->text, "2");
}

TEST_F(Duo, DecksTooSmallOrMissingEndWithTheOutOfWordsNotice) {
    struct Case {
        const char* topic;
        int questions;
    };
    // Three words give a single question, and one or two give none. A topic that is not in the
    // content behaves like an empty deck.
    for (const Case& c : {Case{"Solo", 0}, Case{"Pair", 0}, Case{"Trio", 1}, Case{"No such deck", 0}}) {
        SCOPED_TRACE(c.topic);
        engine_.reset();
        auto& manager = StartDuo(300, c.topic);
        // UntilPlay does not fit here: where no question is asked, play never begins and it would
        // run its full ten seconds, long past the notice.
        Seconds(COUNTDOWN_SECONDS + 0.1);
        for (int q = 0; q < c.questions; ++q) {
            ASSERT_TRUE(Playing());
            AnswerBoth(true, false);
        }
        EXPECT_TRUE(manager.outOfWords->ActiveSelf());
        EXPECT_FALSE(Playing());
        Seconds(2.1);
        ASSERT_TRUE(ResultsShown());
        // Player 1 is right in each question and player 2 in none, so the winning score equals the
        // number of questions, 0 included.
        EXPECT_EQ(Results().txtScoreWin->text, std::to_string(c.questions));
        EXPECT_EQ(Results().txtScoreLose->text, "0");
    }
}

TEST_F(Duo, WrongOptionsNeverReadLikeTheAnswerOrEachOtherWhileOthersAreLeft) {
    // "Mouse" and "Computer mouse" are both "Maus": among six words two others that read
    // differently are always left for the first three questions.
    WriteAsset("content/Word.json",
               R"([{"topic":"Mice","word":["Mouse","Computer mouse","Ant","Bee","Cat","Dog"],"description":"d"}])");
    // A single shuffle could avoid the clash by luck, so the rule is tried on forty different
    // ones.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        engine_.reset();
        // Seeded between the end of the old engine and the start of the new one, so nothing from
        // the previous round uses up numbers and a failing seed can be run again alone.
        engine::Random::Seed(seed);
        StartDuo(300, "Mice");
        UntilPlay();
        for (int question = 1; question <= 3; ++question) {
            const auto options = Options(2);
            ASSERT_EQ(std::set<std::string>(options.begin(), options.end()).size(), 3u)
                << "question " << question << ": " << options[0] << ", " << options[1] << ", " << options[2];
            AnswerBoth(true, true);
        }
    }
}

TEST_F(Duo, WhenEveryWordReadsTheSameTheQuestionIsStillAsked) {
    auto& manager = StartDuo(300, "Same");
    UntilPlay();
    EXPECT_EQ(Options(1), (std::vector<std::string>{"Maus", "Maus", "Maus"}));
    // Buttons are picked by position because all of them read "Maus" and Option could find no
    // wrong one. Using the first and the third shows that the place does not matter.
    Touch({&Half(1).listButton[0]->GetNode(), &Half(2).listButton[2]->GetNode()});
    Seconds(0.25);
    EXPECT_EQ(manager.score1, 1);
    EXPECT_EQ(manager.score2, 1) << "the same text is the right answer whichever button shows it";
}

TEST_F(Duo, ThirtySecondClockWarnsOnceAfterSixAndShowsTheResultsAsOneShows) {
    auto& manager = StartDuo(30);
    UntilPlay();
    const double clockStart = engine::Time::Now();
    // Starts with the text already on screen, so the list is never empty and a change can be
    // compared with its last entry.
    std::vector<std::string> shown{manager.txtTime->text};
    while (!ResultsShown() && engine::Time::Now() - clockStart < 35) {
        Frames(1);
        if (manager.txtTime->text != shown.back()) {
            shown.push_back(manager.txtTime->text);
            // Comparing as text works because the format has a fixed width with leading zeros:
            // "00:07" sorts after "00:06" and "00:05" before it.
            const bool afterSix = shown.back() <= "00:06";
            EXPECT_EQ(Count(audio.played, "time"), afterSix ? 1 : 0) << "at " << shown.back();
        }
    }
    ASSERT_TRUE(ResultsShown());
    // The clock starts at "00:30" and needs 29 steps of one second to reach "00:01", where the
    // results open. Both ends are shown, which makes 30 different texts.
    EXPECT_NEAR(engine::Time::Now() - clockStart, 29.0, 0.05);
    EXPECT_EQ(shown.front(), "00:30");
    EXPECT_EQ(shown.back(), "00:01");
    EXPECT_EQ(shown.size(), 30u);
    EXPECT_TRUE(manager.outOfTime);
    EXPECT_EQ(engine::Screen::GetOrientation(), engine::Orientation::Portrait);
    EXPECT_EQ(manager.canvasScaler->referenceResolution, (platform::Vec2{1080, 1920}));
    Seconds(3);
    EXPECT_EQ(manager.txtTime->text, "00:01") << "00:00 is never shown";
}

TEST_F(Duo, TheResultsComeBackWhenTheClockRunsOutAfterFinish) {
    auto& manager = StartDuo(30);
    UntilPlay();
    // Leaves the score at 0 to 1, so the winner's text must read "1" both now and when the panel
    // returns.
    AnswerBoth(false, true);
    Tap(manager.btnFinish->GetNode());
    ASSERT_TRUE(ResultsShown());
    EXPECT_EQ(Results().txtScoreWin->text, "1");
    // Someone hides the panel; the clock, still running, brings it back with the same scores.
    Results().GetNode().SetActive(false);
    // Emptied so that the "1" found later must have been written again and is not left over from
    // the first showing.
    Results().txtScoreWin->text = "";
    Seconds(30);
    EXPECT_TRUE(ResultsShown());
    EXPECT_EQ(Results().txtScoreWin->text, "1");
    EXPECT_EQ(Count(audio.played, "time"), 1) << "the alert may sound over the results";
}

TEST_F(Duo, ThreeToThreeShowsPlayerTwoAsTheWinner) {
    auto& manager = StartDuo(300);
    UntilPlay();
    // Six words leave room for three questions, so the game is still running when finish is
    // tapped.
    for (int q = 0; q < 3; ++q) AnswerBoth(true, true);
    Tap(manager.btnFinish->GetNode());
    ASSERT_TRUE(ResultsShown());
    EXPECT_EQ(Results().imgCharWin->sprite, Results().spWin2);
    EXPECT_EQ(Results().txtScoreWin->text, "3");
    EXPECT_EQ(Results().imgCharLose->sprite, Results().spLose1);
    EXPECT_EQ(Results().txtScoreLose->text, "3");
}

TEST_F(DuoResults, SetInfoPutsTheWinnerAndTheLoserOnTheirCircles) {
    StartDuo(300);
    auto& panel = Results();
    // The picture names are references to the panel's own fields, so the table is valid only while
    // this scene exists.
    struct Case {
        int winID, one, two;
        const std::string& win;
        const std::string& winCircle;
        const std::string& lose;
        const std::string& loseCircle;
        const char* winScore;
        const char* loseScore;
        const char* winName;
    };
    // The id alone decides who is shown as the winner; the scores are not compared. In the last
    // row, id 7 with 1 to 0 puts player 2 on top with "0" and player 1 below with "1", and the tie
    // likewise follows its id.
    const Case cases[] = {
        {1, 5, 2, panel.spWin1, panel.spCircle1, panel.spLose2, panel.spCircle2, "5", "2", "Spieler 1"},
        {2, 2, 5, panel.spWin2, panel.spCircle2, panel.spLose1, panel.spCircle1, "5", "2", "Spieler 2"},
        {2, 4, 4, panel.spWin2, panel.spCircle2, panel.spLose1, panel.spCircle1, "4", "4", "Spieler 2"},
        {7, 1, 0, panel.spWin2, panel.spCircle2, panel.spLose1, panel.spCircle1, "0", "1", "Spieler 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.one) + " to " + std::to_string(c.two));
        panel.SetInfo(c.winID, c.one, c.two);
        EXPECT_EQ(panel.imgCharWin->sprite, c.win);
        EXPECT_EQ(panel.imgCircleWin->sprite, c.winCircle);
        EXPECT_EQ(panel.imgCharLose->sprite, c.lose);
        EXPECT_EQ(panel.imgCircleLose->sprite, c.loseCircle);
        EXPECT_EQ(panel.txtScoreWin->text, c.winScore);
        EXPECT_EQ(panel.txtScoreLose->text, c.loseScore);
        EXPECT_EQ(panel.txtNameWin->text, c.winName);
    }
    // Six pictures of their own: two characters, each winning and losing, and two circles.
    const std::set<std::string> art{panel.spWin1, panel.spLose1, panel.spWin2, panel.spLose2, panel.spCircle1, panel.spCircle2};
    EXPECT_EQ(art.size(), 6u);
}

TEST_F(DuoResults, HomeAsksForTheGoHomeInterstitialAndLoadsHomeInTheSameStep) {
    auto& manager = StartDuo(300);
    Seconds(2);  // the first interstitial has loaded
    manager.ShowFinish();
    Frames(1);
    // Drops the requests made so far, so that the count below sees only what GoHome asks for.
    ads.requests.clear();
    Results().GoHome();
    // Checked before a frame runs, so the request must be made inside GoHome itself. The scene
    // switch needs the one frame that follows.
    EXPECT_EQ(Count(ads.requests, "show interstitial GoHome"), 1);
    Frames(1);
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "HomeScene") << "loaded without waiting for the ad";
    EXPECT_FALSE(DataUseInGame::fromGameplay);
}

TEST_F(DuoResults, PlayAgainStartsANewGameOnlyAfterACompletedVideo) {
    struct Case {
        const char* name;
        double fill;
        bool closeEarly;
        bool newGame;
    };
    for (const Case& c : {Case{"no video ready", 0.0, false, false}, Case{"closed before its end", 1.0, true, false},
                          Case{"watched to the end", 1.0, false, true}}) {
        SCOPED_TRACE(c.name);
        engine_.reset();
        // The fill must be set before StartDuo, because the ads begin to load with the services: 0
        // leaves no video to show and 1 always provides one.
        ads.Settings().fill = c.fill;
        ads.requests.clear();
        auto& manager = StartDuo(300);
        UntilPlay();
        AnswerBoth(true, false);
        Tap(manager.btnFinish->GetNode());
        manager.score1 = 99;  // marks this game
        Tap(Results().btnPlayAgain->GetNode());
        if (c.closeEarly) {
            Seconds(1);
            ASSERT_TRUE(ads.IsShowing());
            ads.CloseCurrent();
        }
        // Long enough for a video to play to its end and for the new scene to replace the old one.
        Seconds(7);
        EXPECT_EQ(Count(ads.requests, "show rewarded PlayAgainNewMode"), c.fill > 0 ? 1 : 0);
        // The instance is read anew because a new game has its own manager, and the earlier
        // reference would point into a scene that is gone. A new game starts at 0; the old one
        // keeps its 99.
        EXPECT_EQ(BonusManager::instance->score1, c.newGame ? 0 : 99);
        if (!c.newGame) {
            EXPECT_TRUE(ResultsShown()) << "the panel stays";
            continue;
        }
        // The same deck again, whole: the first game used a copy of its words.
        EXPECT_EQ(DataUseInGame::currentTopic, "Zoo");
        Seconds(COUNTDOWN_SECONDS);
        // The first question has taken one word from the list, so the five left and that one make
        // up the whole deck.
        EXPECT_EQ(BonusManager::instance->listCurrentWords.size() + 1, 6u);
        EXPECT_EQ(engine::Screen::GetOrientation(), engine::Orientation::LandscapeLeft);
        // And a turn on the deck afterwards still has every word.
        Engine().Scenes().LoadScene("GameScene");
        Frames(2);
        ASSERT_NE(game::play::GameManager::instance, nullptr);
        // Here the list is held by pointer, so it is checked before its size is read; ASSERT ends
        // the test where EXPECT would go on and dereference it.
        ASSERT_NE(game::play::GameManager::instance->listCurrentWords, nullptr);
        EXPECT_EQ(game::play::GameManager::instance->listCurrentWords->size(), 6u);
    }
}

}  // namespace
