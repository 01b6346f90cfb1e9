#pragma once
#include <string>
#include <vector>

#include "NotificationPlanFile.h"
#include "platform/INotifications.h"

namespace platform {
class IStorage;
}

namespace platform::sim {

/// A notification service that keeps the plan in memory and, given a storage, in notifications.json
/// (written at the next Flush after a change). Desktops and scripted runs have no other.
class RecordingNotifications : public INotifications {
public:
    using Scheduled = PlannedNotification;
    void CancelAll() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const std::string& channelId, const std::string& title, const std::string& text,
                  const LocalDateTime& when) override;

    /// Main thread, once a frame: writes the plan file when the plan changed.
    void Flush();

    IStorage* storage = nullptr;
    std::vector<NotificationChannel> channels;
    std::vector<Scheduled> scheduled;
    int cancelAllCount = 0;

private:
    bool dirty_ = false;
};

}  // namespace platform::sim
