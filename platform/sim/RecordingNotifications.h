#pragma once
#include <string>
#include <vector>

#include "platform/INotifications.h"

namespace platform::sim {

/// A notification service that keeps the plan in memory (desktops and scripted runs have none).
class RecordingNotifications final : public INotifications {
public:
    struct Scheduled {
        std::string channelId;
        std::string title;
        std::string text;
        LocalDateTime when;
    };
    void CancelAll() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const std::string& channelId, const std::string& title, const std::string& text,
                  const LocalDateTime& when) override;

    std::vector<NotificationChannel> channels;
    std::vector<Scheduled> scheduled;
    int cancelAllCount = 0;
};

}  // namespace platform::sim
