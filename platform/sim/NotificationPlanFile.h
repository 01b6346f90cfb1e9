#pragma once
// The reminder plan as the desktop keeps it: notifications.json in the data folder,
// {"channel": {...}, "notifications": [{"title", "text", "at": "YYYY-MM-DD HH:MM"}]} in local time.

#include <string>
#include <vector>

#include "platform/INotifications.h"

namespace platform {
class IStorage;
}

namespace platform::sim {

struct PlannedNotification {
    std::string channelId;
    std::string title;
    std::string text;
    LocalDateTime when;
};

class NotificationPlanFile {
public:
    static constexpr const char* FILE_NAME = "notifications.json";
    static std::string ToJson(const std::vector<NotificationChannel>& channels, const std::vector<PlannedNotification>& plan);
    /// Writes the file atomically (a torn plan is never left behind); false when it could not.
    static bool Write(IStorage& storage, const std::vector<NotificationChannel>& channels,
                      const std::vector<PlannedNotification>& plan);
    static std::string FormatTime(const LocalDateTime& when);
};

}  // namespace platform::sim
