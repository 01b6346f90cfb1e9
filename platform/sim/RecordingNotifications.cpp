/*
 * Changes to the plan are made in memory and mark it dirty; Flush then writes the whole plan once,
 * however many calls came before it.
 */
#include "RecordingNotifications.h"

namespace platform::sim {

void RecordingNotifications::CancelAll() {
    ++cancelAllCount;
    scheduled.clear();
    dirty_ = true;
}

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
    dirty_ = true;
    for (auto& existing : channels) {
        if (existing.id == channel.id) {
            // Replacing in place keeps one entry per id and its position in the list.
            existing = channel;
            return;
        }
    }
    channels.push_back(channel);
}

void RecordingNotifications::Schedule(const std::string& channelId, const std::string& title, const std::string& text,
                                      const LocalDateTime& when) {
    scheduled.push_back({channelId, title, text, when});
    dirty_ = true;
}

void RecordingNotifications::Flush() {
    // Without a storage the mark stays set, so one attached later still receives the plan.
    if (!dirty_ || !storage) return;
    dirty_ = false;
    NotificationPlanFile::Write(*storage, channels, scheduled);
}

}  // namespace platform::sim
