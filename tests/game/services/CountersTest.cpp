// Counters the game keeps for the whole install stop at the largest 32-bit number instead of
// wrapping to negative: the turn count and the two day counters.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/services/Config.h"
#include "play/TurnFixture.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

using game::content::DataUseInGame;
using game::services::Config;

namespace {

// A count as saved before the step under test, and what it must be after one more.
struct CountCase {
    int stored;
    int expected;
};
// A first count, an ordinary one, the last that can still rise, and one already at the top, where
// adding 1 would overflow a signed int, which is undefined.
constexpr CountCase COUNT_CASES[] = {{0, 1}, {41, 42}, {INT_MAX - 1, INT_MAX}, {INT_MAX, INT_MAX}};

class TurnCount : public testsupport::TurnFixture {};

TEST_F(TurnCount, AStartedTurnCountsOnceAndTheCountStopsAtTheTop) {
    for (const CountCase& c : COUNT_CASES) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        // Each case needs a new engine and reset statics; otherwise the count of the previous case
        // could be carried over instead of being read from the stored settings.
        engine_.reset();
        testsupport::ResetProcessState();
        StartTurn(60, "Trio",
                  R"({"language":7,"gamedata":"{\"playTimeCount\":)" + std::to_string(c.stored) + R"(}"})");
        EXPECT_EQ(DataUseInGame::gameData->playTimeCount, c.expected);
        EXPECT_EQ(Config::currLevel, c.expected);
        EXPECT_NE(settings->GetString("gamedata", "").find("\"playTimeCount\":" + std::to_string(c.expected)),
                  std::string::npos);
    }
}

class DayCounters : public testsupport::GameFixture {
protected:
    // Begins a case from the given settings, which must be stored before the engine starts.
    void Start(const std::string& storedSettings) {
        engine_.reset();
        testsupport::ResetProcessState();
        StoreSettings(storedSettings);
        StartEngine();
    }
};

TEST_F(DayCounters, NewDaysAndRetentionDaysCountUpAndStopAtTheTop) {
    for (const CountCase& c : COUNT_CASES) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        // The last new-day check was on day 1 and the retention check recorded day 0 of 1 March.
        clock.SetLocal(2026, 3, 1, 9, 0);
        // Has to be a local midnight, because CheckRetent rejects a first day that is not.
        const int64_t firstDay = Config::ToFileTime(clock.FromLocal({2026, 3, 1, 0, 0, 0}));
        Start(R"({"day_check_active":1,"count_day_active":)" + std::to_string(c.stored) +
              R"(,"time_first_open_game":")" + std::to_string(firstDay) +
              R"(","cache_retent_game":0,"count_day_play_game":)" + std::to_string(c.stored) + "}");
        // 4 March is day 31 + 28 + 4 = 63, which differs from the stored 1, and lies 3 days after
        // the first day, so this one move makes both counters rise.
        clock.SetLocal(2026, 3, 4, 9, 0);
        EXPECT_TRUE(Config::CheckNewDay());
        Config::CheckRetent();
        EXPECT_EQ(settings->GetInt(Config::KEY_COUNT_DAY_ACTIVE), c.expected);
        EXPECT_EQ(settings->GetInt(Config::KEY_COUNT_DAY_PLAY), c.expected);
        // The day offset is worked out from the dates and not from the stored count, so it is 3 in
        // every case.
        EXPECT_EQ(settings->GetInt(Config::KEY_CACHE_RETENT), 3);
        const auto onDisk = nlohmann::json::parse(storage.files.at("settings.json"));
        EXPECT_EQ(onDisk[Config::KEY_COUNT_DAY_ACTIVE], c.expected);
        EXPECT_EQ(onDisk[Config::KEY_COUNT_DAY_PLAY], c.expected);
    }
}

}  // namespace
