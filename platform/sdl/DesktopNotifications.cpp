/*
 * Shows reminders on the desktop when they fall due, keeping slow bus calls off the main thread.
 * The main thread owns the due times and shown flags, which run parallel to the inherited
 * scheduled list and must change along with it. Tick finds due entries and posts jobs to a queue
 * guarded by mutex_. One worker thread takes the jobs in order and alone uses the bus connection
 * until the destructor has joined it.
 */
#include "DesktopNotifications.h"

#include <systemd/sd-bus.h>

#include "platform/IClock.h"
#include "platform/ILog.h"

namespace platform::sdl {
namespace {
constexpr const char* SERVICE = "org.freedesktop.Notifications";
constexpr const char* OBJECT = "/org/freedesktop/Notifications";
constexpr const char* INTERFACE = "org.freedesktop.Notifications";
/// A bus call must never hold up the game's exit for long.
constexpr uint64_t CALL_TIMEOUT_MICROSECONDS = 2'000'000;
}  // namespace

DesktopNotifications::DesktopNotifications(IClock& clock, ILog* log) : clock_(clock), log_(log) {
    // Started in the body, when every member is initialised; worker_ is declared before the bus
    // fields, so starting it in the initialiser list could let the loop run too early.
    worker_ = std::thread([this] { WorkerLoop(); });
}

DesktopNotifications::~DesktopNotifications() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // going to sleep.
        stop_ = true;
    }
    wake_.notify_all();
    // Waits for the queued jobs to finish. After that no other thread uses bus_, so it can be
    // closed here.
    worker_.join();
    if (bus_) sd_bus_flush_close_unref(static_cast<sd_bus*>(bus_));
}

// Jobs run in the order posted, so a reminder queued just before this call is shown first and then
// closed.
void DesktopNotifications::CancelAll() {
    RecordingNotifications::CancelAll();
    dueSeconds_.clear();
    shown_.clear();
    // Reminders already on the desktop go too.
    Post([this] { CloseShown(); });
}

void DesktopNotifications::Schedule(const std::string& channelId, const std::string& title, const std::string& text,
                                    const LocalDateTime& when) {
    RecordingNotifications::Schedule(channelId, title, text, when);
    dueSeconds_.push_back(clock_.FromLocal(when));
    shown_.push_back(false);
}

void DesktopNotifications::Tick() {
    Flush();
    if (dueSeconds_.empty()) return;
    const int64_t now = clock_.UnixSeconds();
    for (size_t i = 0; i < dueSeconds_.size(); ++i) {
        if (shown_[i] || dueSeconds_[i] > now) continue;
        // Marked when posted, not when displayed, so a reminder is queued once and is not retried
        // if the bus call fails.
        shown_[i] = true;
        // The worker runs the job later, when scheduled may already have changed, so the job
        // carries its own copies.
        const std::string title = scheduled[i].title;
        const std::string text = scheduled[i].text;
        Post([this, title, text] { Show(title, text); });
    }
}

double DesktopNotifications::SecondsUntilNextDue() const {
    const int64_t now = clock_.UnixSeconds();
    // Stays -1 when nothing is waiting. With entries due at 150 and 200 and now at 130, the waits
    // are 20 and 70 and the result is 20.
    int64_t next = -1;
    for (size_t i = 0; i < dueSeconds_.size(); ++i) {
        if (shown_[i]) continue;
        const int64_t wait = std::max<int64_t>(0, dueSeconds_[i] - now);
        if (next < 0 || wait < next) next = wait;
    }
    return static_cast<double>(next);
}

void DesktopNotifications::Post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void DesktopNotifications::WorkerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and what was asked for has been done
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        // Released while the job runs, so that Post on the main thread does not wait behind a
        // blocking bus call.
        lock.unlock();
        job();
        lock.lock();
    }
}

void DesktopNotifications::Show(const std::string& title, const std::string& text) {
    // Once the bus has been given up, later reminders return at once without another attempt.
    if (busFailed_) return;
    sd_bus* bus = static_cast<sd_bus*>(bus_);
    if (!bus) {
        if (sd_bus_open_user(&bus) < 0) {
            busFailed_ = true;
            if (log_) log_->Write(LogLevel::Info, "No session bus: reminders are not shown on this desktop");
            return;
        }
        bus_ = bus;
    }
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    int r = sd_bus_message_new_method_call(bus, &call, SERVICE, OBJECT, INTERFACE, "Notify");
    // Each step runs only if the one before succeeded, so r carries the first failure to the check
    // after the call. The 0 is the id to replace, meaning a new notification.
    if (r >= 0) r = sd_bus_message_append(call, "susss", "Tobrelin", 0u, "", title.c_str(), text.c_str());
    // A count of 0 appends an empty array, here for the actions and next for the hints.
    if (r >= 0) r = sd_bus_message_append(call, "as", 0);
    if (r >= 0) r = sd_bus_message_append(call, "a{sv}", 0);
    // An expiry of -1 leaves the display time to the notification service.
    if (r >= 0) r = sd_bus_message_append(call, "i", -1);
    if (r >= 0) r = sd_bus_call(bus, call, CALL_TIMEOUT_MICROSECONDS, &error, &reply);
    uint32_t id = 0;
    if (r >= 0 && sd_bus_message_read(reply, "u", &id) >= 0) {
        // Kept so that CloseShown can withdraw this notification later.
        shownIds_.push_back(id);
    } else if (log_) {
        // No notification service on this desktop: stay silent after one line.
        busFailed_ = true;
        log_->Write(LogLevel::Info, std::string("Reminders are not shown on this desktop: ") +
                                        (error.message ? error.message : "no notification service"));
    }
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
}

void DesktopNotifications::CloseShown() {
    sd_bus* bus = static_cast<sd_bus*>(bus_);
    if (bus) {
        for (uint32_t id : shownIds_) {
            sd_bus_error error = SD_BUS_ERROR_NULL;
            // The result is ignored, so a notification that cannot be closed does not stop the
            // loop from trying the rest.
            sd_bus_call_method(bus, SERVICE, OBJECT, INTERFACE, "CloseNotification", &error, nullptr, "u", id);
            sd_bus_error_free(&error);
        }
    }
    shownIds_.clear();
}

}  // namespace platform::sdl
