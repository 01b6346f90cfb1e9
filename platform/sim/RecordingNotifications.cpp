#include "RecordingNotifications.h"

namespace platform::sim {

void RecordingNotifications::CancelAll() {
    ++cancelAllCount;
    scheduled.clear();
}

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (auto& existing : channels) {
        if (existing.id == channel.id) {
            existing = channel;
            return;
        }
    }
    channels.push_back(channel);
}

void RecordingNotifications::Schedule(const std::string& channelId, const std::string& title, const std::string& text,
                                      const LocalDateTime& when) {
    scheduled.push_back({channelId, title, text, when});
}

}  // namespace platform::sim
