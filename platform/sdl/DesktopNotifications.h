#pragma once
// Reminders on a desktop: the plan is kept in notifications.json like the headless one, and a
// reminder that falls due while the game runs is shown through the session bus's notification
// service (org.freedesktop.Notifications). Without a session bus or such a service nothing shows.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sim/RecordingNotifications.h"

namespace platform {
class IClock;
class ILog;
}  // namespace platform

namespace platform::sdl {

class DesktopNotifications final : public sim::RecordingNotifications {
public:
    DesktopNotifications(IClock& clock, ILog* log);
    ~DesktopNotifications() override;

    void CancelAll() override;
    void Schedule(const std::string& channelId, const std::string& title, const std::string& text,
                  const LocalDateTime& when) override;
    /// Main thread, once a frame: shows the reminders that fell due.
    void Tick();
    /// Seconds until the next reminder not yet shown falls due (0 when one is due now), or -1 when
    /// none is waiting: how long a sleeping window may block before Tick has work.
    double SecondsUntilNextDue() const;

private:
    void Post(std::function<void()> job);
    void WorkerLoop();
    /// Worker thread: the bus calls, which may block.
    void Show(const std::string& title, const std::string& text);
    void CloseShown();

    IClock& clock_;
    ILog* log_;
    std::vector<int64_t> dueSeconds_;  ///< per entry of scheduled
    std::vector<bool> shown_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stop_ = false;
    std::thread worker_;
    // Worker thread only.
    void* bus_ = nullptr;
    bool busFailed_ = false;
    std::vector<uint32_t> shownIds_;
};

}  // namespace platform::sdl
