/*
 * Runs the simulated ads from Tick: it advances the clock, ends a full-screen ad whose time is up,
 * fires the events that are due and then flushes the outbox. Derived classes queue steps with
 * After and game callbacks with Deliver. Flush runs those callbacks itself or passes them to the
 * worker. The mutex covers the worker's queue and stop flags; the timeline and the outbox have no
 * lock and belong to the main thread.
 */
#include "SimulatedAdService.h"

#include <algorithm>

namespace platform::sim {
namespace {
// Shared by all networks, so their showings can be compared; the first one gets 1.
uint64_t nextShowOrder = 0;
}

SimulatedAdService::SimulatedAdService(std::string networkName, AdSimulationSettings settings, uint64_t seed)
    : settings_(settings), networkName_(std::move(networkName)), random_(seed) {}

SimulatedAdService::~SimulatedAdService() { StopDelivery(); }

void SimulatedAdService::StopDelivery() {
    {
        std::lock_guard<std::mutex> lock(workerMutex_);
        workerStop_ = true;
        deliveryStopped_ = true;
    }
    workerWake_.notify_all();
    // The join happens outside the lock, because the worker needs the mutex to drain its queue and
    // leave.
    if (worker_.joinable()) worker_.join();
    outbox_.clear();
}

bool SimulatedAdService::IsBannerVisible(AdFormat format) const {
    for (const auto& banner : VisibleBanners()) {
        if (banner.format == format) return true;
    }
    return false;
}

void SimulatedAdService::After(double seconds, std::function<void()> event, int frames) {
    events_.push_back({elapsedSeconds_ + seconds, tick_ + frames, sequence_++, std::move(event)});
}

void SimulatedAdService::Deliver(std::function<void()> callback) { outbox_.push_back(std::move(callback)); }

bool SimulatedAdService::DecideFill(const std::string& unit, bool rewarded) {
    if (rewarded && settings_.reward == RewardOutcome::Off) return false;
    // The counter rises with each load that gets this far: with failFirst at 2 the loads counted 0
    // and 1 fail, and the third goes on to the fill chance.
    if (loadsSeen_[unit]++ < settings_.failFirst) return false;
    const double fill = settings_.FillOf(IsMediation());
    // Fills of 0 and 1 are settled without drawing a number, so they do not advance the random
    // sequence.
    if (fill <= 0.0) return false;
    if (fill >= 1.0) return true;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    return chance(random_) < fill;
}

void SimulatedAdService::BeginShowing(AdFormat format, const std::string& unit, const std::string& placement,
                                      std::function<void(bool)> onEnd) {
    showing_ = true;
    current_ = Showing{format, unit, placement, 0.0, INTERSTITIAL_SECONDS, false, ++nextShowOrder};
    if (format == AdFormat::Rewarded) {
        const bool complete = settings_.reward == RewardOutcome::Complete;
        current_.durationSeconds = complete ? REWARDED_COMPLETE_SECONDS : REWARDED_CLOSE_SECONDS;
        current_.rewardOnEnd = complete;
    }
    onEnd_ = std::move(onEnd);
}

void SimulatedAdService::CloseCurrent() {
    if (!showing_) return;
    EndShowing(current_.rewardOnEnd && current_.elapsedSeconds + 1e-9 >= current_.durationSeconds);
    // A press is not inside Tick: what it reports goes out at once, as it would from an SDK.
    Flush();
}

void SimulatedAdService::EndShowing(bool earned) {
    showing_ = false;
    // The callback is moved out and the state cleared first, so it may begin another showing
    // without having that one's callback wiped.
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    if (onEnd) onEnd(earned);
}

void SimulatedAdService::DeliverRewardedEnd(bool earned, std::function<void()> reward, std::function<void()> close) {
    const int gap = settings_.rewardGapFrames;
    if (!earned) {
        Deliver(std::move(close));
        return;
    }
    auto first = settings_.rewardOrder == RewardOrder::Before ? std::move(reward) : std::move(close);
    auto second = settings_.rewardOrder == RewardOrder::Before ? std::move(close) : std::move(reward);
    Deliver(std::move(first));
    if (gap == 0) {
        Deliver(std::move(second));
    } else {
        // With a gap of 2, a first callback delivered in tick 10 has its partner queued for tick
        // 12.
        After(0.0, [this, second = std::move(second)]() mutable { Deliver(std::move(second)); }, gap);
    }
}

void SimulatedAdService::Tick(double seconds) {
    ++tick_;
    elapsedSeconds_ += seconds;
    if (showing_) {
        current_.elapsedSeconds += seconds;
        if (current_.elapsedSeconds + 1e-9 >= current_.durationSeconds) EndShowing(current_.rewardOnEnd);
    }
    // Events may add events that are due at once; they run in this Tick, in the order they were added.
    for (;;) {
        // The search starts afresh after each event, since firing may change the list. Among the
        // due events the lowest sequence number goes first.
        auto due = std::find_if(events_.begin(), events_.end(), [&](const Event& e) {
            return e.dueSeconds <= elapsedSeconds_ + 1e-9 && e.dueTick <= tick_;
        });
        if (due == events_.end()) break;
        for (auto it = due; it != events_.end(); ++it) {
            if (it->dueSeconds <= elapsedSeconds_ + 1e-9 && it->dueTick <= tick_ && it->sequence < due->sequence) due = it;
        }
        auto fire = std::move(due->fire);
        events_.erase(due);
        fire();
    }
    Flush();
}

void SimulatedAdService::Flush() {
    if (outbox_.empty()) return;
    std::vector<std::function<void()>> batch;
    // Swapping empties the outbox before anything runs; a callback that delivers more fills the
    // new outbox, not the batch being walked.
    batch.swap(outbox_);
    if (!settings_.threaded) {
        for (auto& callback : batch) {
            if (callback) callback();
        }
        return;
    }
    {
        std::lock_guard<std::mutex> lock(workerMutex_);
        if (deliveryStopped_) return;
        for (auto& callback : batch) workerQueue_.push_back(std::move(callback));
        // The thread starts with the first batch, so unthreaded runs never create one.
        if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
    }
    workerWake_.notify_one();
}

void SimulatedAdService::WorkerLoop() {
    std::unique_lock<std::mutex> lock(workerMutex_);
    for (;;) {
        workerWake_.wait(lock, [this] { return workerStop_ || !workerQueue_.empty(); });
        if (workerQueue_.empty()) return;  // stopping, and everything handed over has run
        auto callback = std::move(workerQueue_.front());
        workerQueue_.pop_front();
        // The lock is released during the callback, so the main thread can queue more meanwhile.
        lock.unlock();
        if (callback) callback();
        ++workerDeliveries;
        lock.lock();
    }
}

}  // namespace platform::sim
