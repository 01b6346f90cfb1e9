/*
 * Start clears the old plan, registers the channel and then works out the dates from the clock's
 * local time, passing each date and hour to ScheduleAt. Without a notification service or a clock
 * it leaves everything as it was. ScheduleAt relies on that check and uses the service directly.
 */
#include "Notification.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "platform/IClock.h"
#include "platform/INotifications.h"

namespace game::shell {

namespace {

/// The local date days after day (wall-clock midnight plus days, whatever the time zone does).
platform::LocalDateTime AddDays(const platform::LocalDateTime& day, int days) {
    // Civil calendar arithmetic on the date alone.
    auto toDays = [](int y, int m, int d) {
        // Years run from March here, so January and February count to the year before and a leap
        // day comes last.
        y -= m <= 2;
        const int era = (y >= 0 ? y : y - 399) / 400;
        const int yoe = y - era * 400;
        const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468;
    };
    // Adding 719468 cancels the offset toDays took off. For 2026-01-31 plus 1, doe goes from 9467
    // to 9468, which gives yoe 25, doy 337 and mp 11: 1 February 2026.
    int z = toDays(day.year, day.month, day.day) + days + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    platform::LocalDateTime result;
    result.day = doy - (153 * mp + 2) / 5 + 1;
    result.month = mp < 10 ? mp + 3 : mp - 9;
    result.year = yoe + era * 400 + (result.month <= 2);
    return result;
}

}  // namespace

void Notification::Start() {
    platform::INotifications* service = engine::Engine::Get().Services().notifications;
    platform::IClock* clock = engine::Engine::Get().Services().clock;
    if (!service || !clock) return;
    service->CancelAll();
    service->RegisterChannel({CHANNEL_ID, "Notifications Channel", "Reminder notifications", 3});

    const platform::LocalDateTime now = clock->LocalNow();
    const platform::LocalDateTime today{now.year, now.month, now.day, 0, 0, 0};
    // Only whole hours are compared: at 8:59 noon still counts as 4 hours ahead, from 9:00 the
    // evening is taken, and from 18:00 today gets none.
    if (NOON_HOUR - now.hour > MIN_HOURS_AHEAD) {
        ScheduleAt(today, NOON_HOUR);
    } else if (EVENING_HOUR - now.hour > MIN_HOURS_AHEAD) {
        ScheduleAt(today, EVENING_HOUR);
    }
    for (int offset : DAY_OFFSETS) {
        const platform::LocalDateTime day = AddDays(today, offset);
        ScheduleAt(day, NOON_HOUR);
        ScheduleAt(day, EVENING_HOUR);
    }
}

void Notification::ScheduleAt(const platform::LocalDateTime& day, int hour) {
    // Drawn anew for each reminder, so both reminders of a day can carry the same text.
    const Message& message = MESSAGES[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(MESSAGES.size())))];
    platform::LocalDateTime when = day;
    when.hour = hour;
    when.minute = 0;
    when.second = 0;
    engine::Engine::Get().Services().notifications->Schedule(CHANNEL_ID, message.title, message.text, when);
}

}  // namespace game::shell
