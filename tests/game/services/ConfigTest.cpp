/*
 * Moves a fake clock through local dates and checks what Config stores about days played, both in
 * the settings and in the file on disk. CheckRetent measures whole days from the midnight of the
 * first day, while CheckNewDay only compares the day of the year with the last one stored. Each
 * check builds on what the previous call saved, so the order of the steps within a test matters.
 * The last test covers the rate flag and the remote config defaults.
 */
#include <gtest/gtest.h>

#include "game/services/Config.h"
#include "game/services/FirebaseManager.h"
#include "game/services/FirebaseRemoteConfig.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

using game::services::Config;

namespace {

class DayChecks : public testsupport::GameFixture {
protected:
    DayChecks() {
        testsupport::ResetProcessState();
        StartEngine();
    }
    // The fallback of -99 is no expected value, so a key that was never written fails the check
    // instead of passing as 0.
    int Int(const char* key, int fallback = -99) { return settings->GetInt(key, fallback); }
    /// What the device holds on disk, which every write of Config must have reached.
    nlohmann::json OnDisk() { return nlohmann::json::parse(storage.files.at("settings.json")); }
};

}  // namespace

TEST_F(DayChecks, RetentionRecordsTheFirstDayAndLaterDayOffsets) {
    // With an offset of 7 hours, local midnight on 10 March is 17:00 UTC on 9 March, so a day
    // taken from UTC would give another value.
    clock.utcOffsetHours = 7;
    clock.SetLocal(2026, 3, 10, 15, 30);
    Config::CheckRetent();
    const int64_t midnight = Config::ToFileTime(clock.FromLocal({2026, 3, 10, 0, 0, 0}));
    EXPECT_EQ(settings->GetString(Config::KEY_TIME_FIRST_OPEN, ""), std::to_string(midnight));
    EXPECT_EQ(Int(Config::KEY_CACHE_RETENT), 0);
    EXPECT_EQ(Int(Config::KEY_COUNT_DAY_PLAY), 1);
    EXPECT_EQ(OnDisk()[Config::KEY_COUNT_DAY_PLAY], 1);

    clock.SetLocal(2026, 3, 10, 23, 59);
    Config::CheckRetent();
    EXPECT_EQ(Int(Config::KEY_COUNT_DAY_PLAY), 1) << "same day changes nothing";

    // Only 2 days and 16.5 hours after the first open, but 3 days from midnight to midnight. The
    // play count rises by one, as it counts days with a visit and not days passed.
    clock.SetLocal(2026, 3, 13, 8, 0);
    Config::CheckRetent();
    EXPECT_EQ(Int(Config::KEY_CACHE_RETENT), 3);
    EXPECT_EQ(Int(Config::KEY_COUNT_DAY_PLAY), 2);
    EXPECT_EQ(OnDisk()[Config::KEY_CACHE_RETENT], 3);
}

TEST_F(DayChecks, AFirstDayOffMidnightInTheNewTimeZoneIsLoggedAndChangesNothing) {
    clock.utcOffsetHours = 1;
    clock.SetLocal(2026, 6, 1, 10, 0);
    Config::CheckRetent();
    // The player flies to a zone 5.5 hours away: the stored midnight is no longer a local midnight.
    clock.utcOffsetHours = 6.5;
    // Midnight of 1 June at UTC+1 reads 05:30 at UTC+6.5. Three days have passed, yet the stored
    // offset stays 0.
    clock.SetLocal(2026, 6, 4, 10, 0);
    Config::CheckRetent();
    EXPECT_TRUE(log.Has("E error parse fire"));
    EXPECT_EQ(Int(Config::KEY_CACHE_RETENT), 0);
    EXPECT_EQ(Int(Config::KEY_COUNT_DAY_PLAY), 1);

    settings->SetString(Config::KEY_TIME_FIRST_OPEN, "not a number");
    // Emptied so that the error found below must come from this call and not from the one above.
    log.lines.clear();
    Config::CheckRetent();
    EXPECT_TRUE(log.Has("E error parse fire"));
    EXPECT_EQ(Int(Config::KEY_COUNT_DAY_PLAY), 1);
}

TEST_F(DayChecks, NewDayComparesTheDayOfTheYear) {
    clock.SetLocal(2026, 2, 1, 9, 0);
    EXPECT_FALSE(Config::CheckNewDay()) << "first check ever";
    // 1 February is day 31 + 1 = 32. The first check stores it and counts one active day, though
    // it returns false.
    EXPECT_EQ(Int(Config::KEY_DAY_CHECK_ACTIVE), 32);
    EXPECT_EQ(Int(Config::KEY_COUNT_DAY_ACTIVE), 1);
    clock.SetLocal(2026, 2, 1, 22, 0);
    EXPECT_FALSE(Config::CheckNewDay());
    clock.SetLocal(2026, 2, 2, 8, 0);
    EXPECT_TRUE(Config::CheckNewDay());
    EXPECT_EQ(Int(Config::KEY_COUNT_DAY_ACTIVE), 2);
    // 2 February is day 33 in both years, so the count stays at 2.
    clock.SetLocal(2027, 2, 2, 8, 0);
    EXPECT_FALSE(Config::CheckNewDay()) << "a year later is the same day of the year";
    EXPECT_EQ(OnDisk()[Config::KEY_COUNT_DAY_ACTIVE], 2);
}

TEST_F(DayChecks, RateIsStoredAndFlushedAndTheRemoteDefaultsAreThirteen) {
    Config::SetRate();
    EXPECT_EQ(OnDisk()[Config::KEY_RATE], 1);
    Config::ActiveShowPopupRate();
    EXPECT_FALSE(Config::showInterOnPause);

    auto& remote = game::services::FirebaseRemoteConfig::Instance();
    remote.InitializeFirebase();
    const auto& defaults = remote.Defaults();
    EXPECT_EQ(defaults.size(), 13u);
    // std::get throws if the default is held as another type, so these lines check the type as
    // well as the value.
    EXPECT_EQ(std::get<int>(defaults.at("cf_inter_time_delay_inter")), 10);
    EXPECT_EQ(std::get<int>(defaults.at("cf_time_reset_collapbanner")), 12);
    EXPECT_EQ(std::get<int>(defaults.at("cf_inter_time_auto_ingame")), 29);
    EXPECT_EQ(std::get<bool>(defaults.at("cf_enable_aoa_resume_active")), true);
    EXPECT_EQ(std::get<bool>(defaults.at("cf_gma_flag_gdpr")), false);
}
