#pragma once
#include <string>

namespace platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  ///< none 0, low 2, default 3, high 4
};

/// Local date and time, wall clock.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

/// The device's local notification service.
class INotifications {
public:
    virtual ~INotifications() = default;
    virtual void CancelAll() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Schedule(const std::string& channelId, const std::string& title, const std::string& text,
                          const LocalDateTime& when) = 0;
};

}  // namespace platform
