#pragma once
#include <cstdint>

#include "INotifications.h"

namespace platform {

/// The device's wall clock and time zone.
class IClock {
public:
    virtual ~IClock() = default;
    /// Seconds since 1970-01-01 00:00 UTC.
    virtual int64_t UnixSeconds() = 0;
    /// The same moment with its fraction of a second (whole seconds where the clock has no finer grain).
    virtual double PreciseUnixSeconds() { return static_cast<double>(UnixSeconds()); }
    /// Local wall-clock date and time of a moment, in the device's time zone.
    virtual LocalDateTime ToLocal(int64_t unixSeconds) = 0;
    /// The moment of a local wall-clock date and time (the earlier one when it is ambiguous).
    virtual int64_t FromLocal(const LocalDateTime& local) = 0;
    LocalDateTime LocalNow() { return ToLocal(UnixSeconds()); }
};

}  // namespace platform
