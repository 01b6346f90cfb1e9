/*
 * Tells the time from the system clock or, once a start is fixed, from a stored count of seconds
 * that only the caller moves. Nothing here switches back to the system clock. Local dates are
 * converted with the process's time zone in both modes, so the moment a fixed local start stands
 * for depends on that zone.
 */
#include "SystemClock.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace platform {

SystemClock::SystemClock() = default;

void SystemClock::FixStart(const LocalDateTime& localStart) {
    fixed_ = true;
    fixedSeconds_ = static_cast<double>(FromLocal(localStart));
}

void SystemClock::Advance(double seconds) {
    // Has no effect on the real clock, so callers need not check the mode first.
    if (fixed_) fixedSeconds_ += seconds;
}

void SystemClock::FixStartAt(int64_t unixSeconds) {
    fixed_ = true;
    fixedSeconds_ = static_cast<double>(unixSeconds);
}

double SystemClock::PreciseUnixSeconds() {
    if (fixed_) return fixedSeconds_;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int64_t SystemClock::UnixSeconds() {
    // Drops the fraction: after a start at 100, advancing by 0.9 still gives 100.
    if (fixed_) return static_cast<int64_t>(fixedSeconds_);
    return static_cast<int64_t>(std::time(nullptr));
}

LocalDateTime SystemClock::ToLocal(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0, so February 2026 arrives as 126 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

int64_t SystemClock::FromLocal(const LocalDateTime& value) {
    std::tm local{};
    local.tm_year = value.year - 1900;
    local.tm_mon = value.month - 1;
    local.tm_mday = value.day;
    local.tm_hour = value.hour;
    local.tm_min = value.minute;
    local.tm_sec = value.second;
    // A negative value lets mktime work out whether daylight saving applies on that date; 0 would
    // read summer times as standard time.
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

bool ParseLocalDateTime(const std::string& text, LocalDateTime& out) {
    LocalDateTime value;
    char tail = 0;
    // The final %c matches only if something follows the minutes, so "2026-02-03 10:30:00" gives 6
    // conversions and is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%c", &value.year, &value.month, &value.day, &value.hour,
                    &value.minute, &tail) != 5) {
        return false;
    }
    if (value.year < 1 || value.month < 1 || value.month > 12 || value.hour < 0 || value.hour > 23 || value.minute < 0 ||
        value.minute > 59) {
        return false;
    }
    static constexpr int DAYS_IN_MONTH[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (value.year % 4 == 0 && value.year % 100 != 0) || value.year % 400 == 0;
    const int days = DAYS_IN_MONTH[value.month - 1] + (value.month == 2 && leap ? 1 : 0);
    if (value.day < 1 || value.day > days) return false;
    // Written only after every check, so a refused text leaves out unchanged.
    out = value;
    return true;
}

}  // namespace platform
