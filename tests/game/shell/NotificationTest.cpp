// The reminder plan rebuilt at each start, from the device's local date and time.

#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "game/shell/Notification.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

using game::shell::Notification;
using platform::LocalDateTime;

namespace {

// The engine starts only with the first StartPlan, so a test can set the clock, the time zone and
// the fake's storage before the component reads them.
class Reminders : public testsupport::GameFixture {
protected:
    Reminders() { testsupport::ResetProcessState(); }
    /// Starts the component, as the ad start-up shows its holder.
    void StartPlan() {
        // A second call in the same test keeps the running engine and only changes the scene, so
        // it plays a repeated start.
        if (!engine_) StartEngine();
        LoadScene("S" + std::to_string(starts++), [](engine::Node& root) { root.CreateChild("objNotification").AddComponent<Notification>(); });
        Frames(1);
    }
    // Minutes and seconds are zero and the whole value is compared, so a reminder planned for
    // 12:01 would fail.
    static LocalDateTime At(int y, int mo, int d, int h) { return {y, mo, d, h, 0, 0}; }
    int starts = 0;
};

}  // namespace

TEST_F(Reminders, PlanCountsFromTheLocalTimeOfTheStart) {
    struct Case {
        int hour;
        int minute;
        size_t count;
        std::optional<int> todayHour;
    };
    // Nine later days with two reminders give 18, and one for today makes 19. At 7:30 today's is
    // at 12:00, at 9:00 it is at 21:00, and at 18:00 none is left.
    for (const Case c : {Case{7, 30, 19, 12}, Case{9, 0, 19, 21}, Case{18, 0, 18, std::nullopt}}) {
        clock.SetLocal(2026, 12, 30, c.hour, c.minute);
        // The recording fake outlives the engine, so the plan of the case before is emptied here.
        notifications.scheduled.clear();
        StartPlan();
        const auto& plan = notifications.scheduled;
        ASSERT_EQ(plan.size(), c.count) << c.hour << ":" << c.minute;
        size_t first = 0;
        if (c.todayHour) {
            EXPECT_EQ(plan[0].when, At(2026, 12, 30, *c.todayHour));
            first = 1;
        }
        // Then 12:00 and 21:00 of days 1-7, 14 and 28, across the turn of the year.
        EXPECT_EQ(plan[first].when, At(2026, 12, 31, 12));
        EXPECT_EQ(plan[first + 1].when, At(2026, 12, 31, 21));
        EXPECT_EQ(plan[first + 2].when, At(2027, 1, 1, 12));
        // Days 1 to 7 fill offsets 0 to 13, so offset 14 is day 14 at noon: 30 December plus 14
        // days is 13 January.
        EXPECT_EQ(plan[first + 14].when, At(2027, 1, 13, 12)) << "day 14";
        EXPECT_EQ(plan.back().when, At(2027, 1, 27, 21)) << "the last one: day 28 at 21:00";
        for (const auto& n : plan) {
            EXPECT_EQ(n.channelId, "channel_id");
            bool known = false;
            // Title and text must come from the same entry, but which entry is left open.
            for (const auto& m : Notification::MESSAGES) known = known || (n.title == m.title && n.text == m.text);
            EXPECT_TRUE(known) << n.title;
        }
        engine_.reset();
    }
    // Three starts against the same fake still leave one channel.
    ASSERT_EQ(notifications.channels.size(), 1u);
    EXPECT_EQ(notifications.channels[0].name, "Notifications Channel");
    EXPECT_EQ(notifications.channels[0].description, "Reminder notifications");
    EXPECT_EQ(notifications.channels[0].importance, 3);
}

TEST_F(Reminders, TwoStartsLeaveOnePlanAndTheTextsAreExact) {
    clock.SetLocal(2026, 3, 1, 10);
    StartPlan();
    StartPlan();
    // Each start cancels the plan before it, so 19 reminders remain and not 38.
    EXPECT_EQ(notifications.cancelAllCount, 2);
    EXPECT_EQ(notifications.scheduled.size(), 19u);
    // The three variants, trailing spaces and emoji as they stand.
    EXPECT_EQ(std::string(Notification::MESSAGES[0].text),
              "⏰ Don't forget to finish your turn! Your friends are waiting for you in Tobrelin ");
    EXPECT_EQ(std::string(Notification::MESSAGES[1].title), "Hey Friends 🤗🤗");
    EXPECT_EQ(std::string(Notification::MESSAGES[1].text), "Come & Guess together 🤔 ");
    EXPECT_EQ(std::string(Notification::MESSAGES[2].title), "Let's Act Together 🎮");
}

TEST_F(Reminders, AChangedTimeZoneKeepsTheWallClockHoursOfTheNewZone) {
    clock.SetLocal(2026, 6, 10, 23);  // 23:00 at UTC+0
    // The offset changes after SetLocal has fixed the moment with offset 0. In the other order the
    // start would be at 23:00 in the new zone.
    clock.utcOffsetHours = 9.0;       // the same moment is 08:00 the next day in Tokyo
    StartPlan();
    const auto& plan = notifications.scheduled;
    ASSERT_EQ(plan.size(), 19u);
    EXPECT_EQ(plan[0].when, At(2026, 6, 11, 12));
    EXPECT_EQ(plan.back().when, At(2026, 7, 9, 21));
}

TEST_F(Reminders, ThePlanFileHoldsTheChannelAndEveryReminderInLocalTime) {
    clock.SetLocal(2026, 12, 22, 9, 30);
    notifications.storage = &storage;
    StartPlan();
    notifications.Flush();
    const auto file = nlohmann::json::parse(storage.files.at("notifications.json"));
    EXPECT_EQ(file["channel"]["id"], "channel_id");
    ASSERT_EQ(file["notifications"].size(), 19u);
    EXPECT_EQ(file["notifications"][0]["at"], "2026-12-22 21:00");
    EXPECT_EQ(file["notifications"][18]["at"], "2027-01-19 21:00");
    EXPECT_TRUE(file["notifications"][0].contains("title"));
    EXPECT_TRUE(file["notifications"][0].contains("text"));
}
