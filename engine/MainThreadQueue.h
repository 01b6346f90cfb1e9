#pragma once
// Actions handed to the main thread from any thread, run a number of frames or seconds later
// during the frame's queue step.

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/IDispatcher.h"

namespace engine {

class MainThreadQueue final : public platform::IDispatcher {
public:
    /// Thread-safe: runs at the queue step of the current frame or, if that has passed, the next.
    void Post(std::function<void()> action) override { PostAfterFrames(std::move(action), 0); }
    /// Thread-safe: runs at the queue step of frame (current frame + frames).
    void PostAfterFrames(std::function<void()> action, int frames);
    /// Thread-safe: runs at the first queue step at least seconds of real time from now.
    void PostAfterSeconds(std::function<void()> action, double seconds);

    /// Main thread: the frame and real time that posts from now on count from (start of a frame).
    void SetClock(int64_t frame, double realtimeSeconds) {
        frame_.store(frame);
        realtime_.store(realtimeSeconds);
    }
    /// Main thread: the frame's queue step.
    void Step(int64_t frame, double realtimeSeconds);
    size_t PendingCount();

private:
    struct Entry {
        std::function<void()> action;
        int64_t dueFrame = 0;
        double dueRealtime = 0.0;
    };
    std::mutex mutex_;
    std::vector<Entry> incoming_;
    std::vector<Entry> pending_;
    std::vector<Entry> due_;
    std::atomic<int64_t> frame_{0};
    std::atomic<double> realtime_{0.0};
};

}  // namespace engine
