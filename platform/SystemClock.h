#pragma once
#include <string>

#include "IClock.h"

namespace platform {

/// The real clock. With a fixed start it runs from that moment instead, advanced by the app's
/// virtual clock (Advance), so scripted runs see repeatable dates.
class SystemClock final : public IClock {
public:
    SystemClock();
    /// Starts the clock at a local date and time and lets it move only through Advance.
    void FixStart(const LocalDateTime& localStart);
    void Advance(double seconds);
    /// Starts the clock at a moment and lets it move only through Advance (the headless backend's
    /// virtual clock, when no start was given).
    void FixStartAt(int64_t unixSeconds);
    int64_t UnixSeconds() override;
    double PreciseUnixSeconds() override;
    LocalDateTime ToLocal(int64_t unixSeconds) override;
    int64_t FromLocal(const LocalDateTime& local) override;

private:
    bool fixed_ = false;
    double fixedSeconds_ = 0.0;
};

/// Parses "YYYY-MM-DD HH:MM"; false on anything else, a day the calendar lacks (2026-02-30) too.
bool ParseLocalDateTime(const std::string& text, LocalDateTime& out);

}  // namespace platform
