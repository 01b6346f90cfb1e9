#pragma once
// What the simulated ad networks share: a timeline advanced by the app once a frame (Tick), the
// full-screen ad and the banners on screen (drawn by the app as an overlay), the seeded fill
// decisions, and the delivery of callbacks, either at the end of Tick on the main thread (the
// default, deterministic) or from a worker thread as a real SDK does (`threaded=on`).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "AdSimulationSettings.h"
#include "platform/IAdService.h"

namespace platform::sim {

class SimulatedAdService {
public:
    static constexpr double INTERSTITIAL_SECONDS = 3.0;
    static constexpr double REWARDED_COMPLETE_SECONDS = 5.0;
    static constexpr double REWARDED_CLOSE_SECONDS = 2.0;

    SimulatedAdService(std::string networkName, AdSimulationSettings settings, uint64_t seed);
    virtual ~SimulatedAdService();
    SimulatedAdService(const SimulatedAdService&) = delete;
    SimulatedAdService& operator=(const SimulatedAdService&) = delete;

    /// Main thread, once a frame (also while the game is paused).
    void Tick(double seconds);

    /// The full-screen ad on screen, if any.
    struct Showing {
        AdFormat format = AdFormat::Interstitial;
        std::string unit;
        std::string placement;
        double elapsedSeconds = 0.0;
        double durationSeconds = 0.0;
        bool rewardOnEnd = false;
        uint64_t order = 0;  ///< rises with every showing of any network: the newest is on top
    };
    bool IsShowing() const { return showing_; }
    const Showing& CurrentShowing() const { return current_; }
    /// The overlay's close button: closes at once; a rewarded video earns nothing unless it had ended.
    void CloseCurrent();

    /// A banner on screen: loaded and shown.
    struct BannerState {
        AdFormat format = AdFormat::Banner;
        AdPosition position = AdPosition::BottomCenter;
        bool expanded = false;  ///< a collapsible banner opens expanded
    };
    virtual std::vector<BannerState> VisibleBanners() const = 0;
    bool IsBannerVisible(AdFormat format) const;
    /// The collapsible banner's collapse button.
    virtual void CollapseBanner() {}

    const std::string& NetworkName() const { return networkName_; }
    AdSimulationSettings& Settings() { return settings_; }
    /// Waits for the worker to finish what it was handed and stops it; later callbacks are dropped.
    /// Called before the game is torn down.
    void StopDelivery();

    /// Callbacks delivered from the worker thread so far (threaded mode).
    std::atomic<int> workerDeliveries{0};

    /// What was asked, for tests and logs: "load rewarded UNIT", "show interstitial GoHome", ...
    std::vector<std::string> requests;

protected:
    /// Runs event on the main thread, inside Tick, once seconds and frames have passed.
    void After(double seconds, std::function<void()> event, int frames = 0);
    /// Hands a callback of the game to the delivery (the end of this Tick, or the worker).
    void Deliver(std::function<void()> callback);
    /// The fill decision for one load of unit: the first failFirst loads of a unit fail.
    bool DecideFill(const std::string& unit, bool rewarded);
    /// Puts a full-screen ad on screen; onEnd(earned) runs inside Tick when it closes.
    void BeginShowing(AdFormat format, const std::string& unit, const std::string& placement,
                      std::function<void(bool earned)> onEnd);
    /// Reports the end of a rewarded video: the reward (if earned) and the close, in the set order.
    void DeliverRewardedEnd(bool earned, std::function<void()> reward, std::function<void()> close);
    virtual bool IsMediation() const = 0;

    AdSimulationSettings settings_;

private:
    struct Event {
        double dueSeconds;
        int64_t dueTick;
        uint64_t sequence;
        std::function<void()> fire;
    };
    void EndShowing(bool earned);
    void Flush();
    void WorkerLoop();

    std::string networkName_;
    std::mt19937_64 random_;
    std::map<std::string, int> loadsSeen_;
    double elapsedSeconds_ = 0.0;
    int64_t tick_ = 0;
    uint64_t sequence_ = 0;
    std::vector<Event> events_;
    bool showing_ = false;
    Showing current_;
    std::function<void(bool)> onEnd_;
    std::vector<std::function<void()>> outbox_;

    std::mutex workerMutex_;
    std::condition_variable workerWake_;
    std::deque<std::function<void()>> workerQueue_;
    bool workerStop_ = false;
    bool deliveryStopped_ = false;
    std::thread worker_;
};

}  // namespace platform::sim
