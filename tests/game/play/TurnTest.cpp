/*
 * Plays turns on simulated time and checks the texts, sounds, vibrations and saved data they
 * produce. A test starts a turn, runs the intro with UntilPlay, then calls Correct, Skip and
 * Finish on the manager directly. Answers collect in listWordStatus, and Finish turns them into
 * the rows and score of the finish panel. Answers given before play begins are dropped, so tests
 * that need them must run the intro first.
 */
#include <gtest/gtest.h>

#include <set>

#include "TurnFixture.h"
#include "engine/Screen.h"
#include "game/play/FinishItem.h"
#include "game/services/Config.h"

using game::play::GameManager;

namespace {
class Turn : public testsupport::TurnFixture {};
}  // namespace

TEST_F(Turn, ConvertTimeFormatsMinutesAndSeconds) {
    // 69 splits into 69 / 60 = 1 minute and 69 % 60 = 9 seconds, each padded to two digits.
    const std::pair<int, const char*> cases[] = {{60, "01:00"}, {5, "00:05"}, {600, "10:00"}, {90, "01:30"}, {300, "05:00"}, {69, "01:09"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GameManager::ConvertTime(seconds), text);
}

TEST_F(Turn, StartCountsTheTurnTurnsToLandscapeAndPlaysTheIntro) {
    auto& manager = StartTurn(60);
    EXPECT_EQ(engine::Screen::GetOrientation(), engine::Orientation::LandscapeLeft);
    EXPECT_EQ(game::content::DataUseInGame::gameData->playTimeCount, 1);
    EXPECT_EQ(game::services::Config::currLevel, 1);
    // The raised count is already in the saved settings during the intro, so a turn counts when it
    // starts and not when it is finished.
    EXPECT_NE(settings->GetString("gamedata", "").find("\"playTimeCount\":1"), std::string::npos);
    EXPECT_EQ(Status(), "an die Stirn");
    EXPECT_FALSE(manager.canPlay);
    // The waits add up to 2.05, 3.05, 4.05, 5.05, 6.15 and 6.35 s, so the last two lie on either
    // side of the 6.25 s mark.
    Seconds(2.05);
    EXPECT_EQ(Status(), "3");
    Seconds(1);
    EXPECT_EQ(Status(), "2");
    Seconds(1);
    EXPECT_EQ(Status(), "1");
    Seconds(1);
    EXPECT_EQ(Status(), "los");
    Seconds(1.1);
    EXPECT_FALSE(manager.canPlay);
    Seconds(0.2);
    EXPECT_TRUE(manager.canPlay) << "play begins 6.25 s after the intro starts";
    EXPECT_EQ(Count(audio.played, "start"), 1);
    EXPECT_FLOAT_EQ(manager.txtStatus->GetNode().LocalPosition().y, 255.0f);
    EXPECT_TRUE(manager.btnFinish->GetNode().ActiveSelf());
    int heavy = 0;
    // The call is compared first, so timings and amplitudes are indexed only for one-shot
    // requests. Each match adds 1.
    for (const auto& r : haptics.requests) heavy += r.call == "oneshot" && r.timings[0] == 60 && r.amplitudes[0] == 200;
    EXPECT_EQ(heavy, 4) << "one heavy vibration on 3, 2, 1 and go";
}

TEST_F(Turn, TimerShowsTheLengthFirstWarnsAtSixAndEndsAsOneShows) {
    for (int length : {60, 300}) {
        auto& manager = StartTurn(length);
        UntilPlay();
        const double timerStart = engine::Time::Now();
        EXPECT_EQ(manager.txtTime->text, GameManager::ConvertTime(length));
        // The bound of length + 2 ends the loop even if overtime is never set; the check after it
        // then fails.
        while (!manager.overtime && engine::Time::Now() - timerStart < length + 2) {
            Frames(1);
            // Together with the check for 00:07 this ties the warning sound to the change to six:
            // not played at seven, played once and not again in the frames that show six.
            if (manager.txtTime->text == "00:06") {
                EXPECT_EQ(Count(audio.played, "time"), 1);
            }
            if (manager.txtTime->text == "00:07") {
                EXPECT_EQ(Count(audio.played, "time"), 0);
            }
        }
        EXPECT_TRUE(manager.overtime);
        EXPECT_EQ(manager.txtTime->text, "00:01");
        // The full length shows first, so 00:01 appears after length - 1 seconds: 59 s for a turn
        // of 60. The tolerance leaves room for whole frames.
        EXPECT_NEAR(engine::Time::Now() - timerStart, length - 1, 0.05);
        EXPECT_EQ(engine::Screen::GetOrientation(), engine::Orientation::Portrait);
        EXPECT_TRUE(manager.finishPanel->GetNode().ActiveSelf());
        EXPECT_FALSE(manager.playPart->ActiveSelf());
        // Ends this turn's engine so that the next length starts a new one; manager must not be
        // used after this. The sounds are cleared because the next round again expects none before
        // 00:06.
        engine_.reset();
        audio.played.clear();
    }
}

TEST_F(Turn, WordsAreDrawnWithoutReplacementAndANewPassStartsWhenAllWereShown) {
    auto& manager = StartTurn(60);
    UntilPlay();
    // Holds the first word plus one after each of the four answers, five in all, from a deck of
    // three.
    std::vector<std::string> shown{Status()};
    for (int i = 0; i < 4; ++i) {
        manager.Correct();
        shown.push_back(Status());
    }
    // Compared as a set because the draw order is not fixed. A repeat among the first three would
    // leave the set one word short.
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.begin() + 3), (std::set<std::string>{"Ameise", "Biene", "Katze"}));
    EXPECT_TRUE(log.Has("I Out of word! re-add word"));
    EXPECT_EQ(manager.listWordStatus.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(manager.listWordStatus[i].word, shown[i]) << "the word that was on screen";
}

TEST_F(Turn, AnswersCountOnlyDuringPlay) {
    auto& manager = StartTurn(30);
    manager.Correct();
    manager.Skip();
    // Tries once more in the middle of the countdown, when the intro is running but canPlay is
    // still false.
    Seconds(3);
    manager.Correct();
    EXPECT_TRUE(manager.listWordStatus.empty());
    EXPECT_EQ(Count(audio.played, "correct"), 0);
    UntilPlay();
    manager.Skip();
    EXPECT_EQ(Count(audio.played, "skip"), 1);
    EXPECT_EQ(haptics.requests.back().call, "heavy");
    manager.Finish();
    // Comes after Finish, so the pass above stays the only entry, and its status 0 marks a pass.
    manager.Correct();
    EXPECT_EQ(manager.listWordStatus.size(), 1u);
    EXPECT_EQ(manager.listWordStatus[0].status, 0);
}

TEST_F(Turn, BadgeShowsForHalfASecondAndFinishingCancelsItsHide) {
    auto& manager = StartTurn(30);
    UntilPlay();
    manager.Correct();
    EXPECT_TRUE(manager.imgStatus->GetNode().ActiveSelf());
    EXPECT_EQ(manager.imgStatus->sprite, manager.spCorrect);
    EXPECT_EQ(manager.txtResult->text, "Richtig");
    Seconds(0.3);
    manager.Skip();
    EXPECT_EQ(manager.txtResult->text, "Falsch");
    // Now 0.55 s after the first answer and only 0.25 s after the second: the hide from the first
    // is not put off by a later answer.
    Seconds(0.25);
    EXPECT_FALSE(manager.imgStatus->GetNode().ActiveSelf()) << "the first hide is still scheduled";
    manager.Correct();
    // Finish comes 0.2 s after the last answer, while its half-second hide is still pending, so
    // the check below shows that it was cancelled.
    Seconds(0.2);
    manager.Finish();
    EXPECT_FALSE(manager.IsInvoking("Hide"));
}

TEST_F(Turn, ResultsListAnswersInOrderFadedWhenPassedInUpperCase) {
    auto& manager = StartTurn(30);
    UntilPlay();
    manager.Correct();
    manager.Skip();
    manager.Correct();
    // A copy, taken before Finish, so the expected rows do not depend on what the panel does with
    // the manager's list.
    const auto answers = manager.listWordStatus;
    manager.Finish();
    auto& panel = *manager.finishPanel;
    EXPECT_EQ(panel.txtGot->text, "2");
    EXPECT_EQ(panel.txtFunfact->text, "Bienen tanzen.");
    std::vector<game::play::FinishItem*> rows;
    for (auto* item : panel.listWordDisplay.items) {
        // The list can hold rows that are switched off; only active ones stand for answers.
        if (item->GetNode().ActiveSelf()) rows.push_back(item);
    }
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        std::string upper = answers[i].word;
        // The cast to unsigned char is needed because toupper is undefined for negative values.
        // Working byte by byte is enough here, as the three German words are plain ASCII.
        for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(rows[i]->txtWord->text, upper);
        EXPECT_FLOAT_EQ(rows[i]->txtWord->color.a, answers[i].status ? 1.0f : 0.5f);
    }
    EXPECT_TRUE(panel.imgPunish->ActiveSelf());
    panel.ShowPunishment();
    EXPECT_FALSE(panel.imgPunish->ActiveSelf());
    EXPECT_EQ(panel.txtPunishment->text, "Sing ein Lied.");
    // Gives the popup time to reach full scale before it is measured; the wait after ClosePunish
    // does the same for its closing.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(panel.punishmentContent->LocalScale().x, 1.0f);
    panel.ClosePunish();
    Seconds(0.3);
    EXPECT_FALSE(panel.punishmentPopup->ActiveSelf());
}

TEST_F(Turn, EmptyFactAndForfeitListsShowEmptyTextsAndUnknownDeckStillRuns) {
    // Replaces the files written by the fixture's constructor, which works because StartTurn loads
    // them later.
    WriteAsset("content/Fact.json", "[]");
    WriteAsset("content/Punishment.json", "[]");
    auto& manager = StartTurn(30, "No such deck");
    UntilPlay();
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(log.Has("I No word"));
    manager.Finish();
    EXPECT_EQ(manager.finishPanel->txtFunfact->text, "");
    EXPECT_EQ(manager.finishPanel->txtGot->text, "0");
    manager.finishPanel->ShowPunishment();
    EXPECT_EQ(manager.finishPanel->txtPunishment->text, "");
}

TEST_F(Turn, CustomDeckWordsShowAsTyped) {
    // The gamedata setting is itself JSON stored as a string, hence the escaped quotes. Zorblax
    // has no row in Language.json, so there is no translation to show.
    StartTurn(30, "Mine",
              R"({"language":7,"gamedata":"{\"listCustomData\":[{\"id\":1,\"cardData\":{\"topic\":\"Mine\",\"word\":[\"Zorblax\"]}}]}"})");
    UntilPlay();
    EXPECT_EQ(Status(), "Zorblax");
    EXPECT_TRUE(log.Has("I Zorblax")) << "the word without a row is still logged";
}

TEST_F(Turn, ReplayAndReturnToDecks) {
    auto& manager = StartTurn(30);
    UntilPlay();
    manager.Finish();
    // ReturnDeck switches to this scene by name, so an empty one is enough.
    Engine().Scenes().Register("HomeScene", [](engine::Node&) {});
    manager.finishPanel->PlayAgain();
    EXPECT_EQ(engine::Screen::GetOrientation(), engine::Orientation::LandscapeLeft);
    Frames(2);
    EXPECT_EQ(game::content::DataUseInGame::gameData->playTimeCount, 2) << "a replay is a new turn";
    UntilPlay();
    // Fetched again through the instance, because PlayAgain reloaded the scene and manager refers
    // to the earlier turn.
    GameManager::instance->Finish();
    GameManager::instance->finishPanel->ReturnDeck();
    Frames(1);
    EXPECT_TRUE(game::content::DataUseInGame::fromGameplay);
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "HomeScene");
}
