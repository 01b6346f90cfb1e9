#pragma once
// An ad network without an SDK: loads succeed with the configured fill after the configured latency,
// full-screen ads show for a fixed time and close by themselves. Deterministic for a given seed.
// Advanced by the app once a frame (Tick); callbacks run inside Tick, on the main thread.

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "AdSimulationSettings.h"
#include "platform/IAdService.h"

namespace platform::sim {

class SimulatedAdService final : public IAdService {
public:
    static constexpr double INTERSTITIAL_SECONDS = 3.0;
    static constexpr double REWARDED_COMPLETE_SECONDS = 5.0;
    static constexpr double REWARDED_CLOSE_SECONDS = 2.0;

    SimulatedAdService(std::string networkName, AdSimulationSettings settings, uint64_t seed);

    void Initialize(const std::string& sdkKey, std::function<void()> onReady) override;
    void Load(AdFormat format, const std::string& unitId, std::function<void(bool loaded)> onLoaded) override;
    bool IsReady(AdFormat format, const std::string& unitId) const override;
    void Show(AdFormat format, const std::string& unitId, const std::string& placement,
              AdShowCallbacks callbacks) override;
    void ShowBanner(AdFormat format, const std::string& unitId) override;
    void HideBanner(AdFormat format) override;
    bool IsBannerVisible(AdFormat format) const override;

    void Tick(double seconds);

    /// The full-screen ad on screen, if any (drawn by the app as an overlay).
    struct Showing {
        AdFormat format = AdFormat::Interstitial;
        std::string placement;
        double elapsedSeconds = 0.0;
        double durationSeconds = 0.0;
        bool rewardOnEnd = false;
    };
    bool IsShowing() const { return showing_; }
    const Showing& CurrentShowing() const { return current_; }
    /// The overlay's close button: closes at once; a rewarded video earns nothing unless it had ended.
    void CloseCurrent();
    const std::string& NetworkName() const { return networkName_; }
    AdSimulationSettings& Settings() { return settings_; }

    /// What was asked, for tests and logs: "load rewarded unit", "show interstitial GoHome", ...
    std::vector<std::string> requests;

private:
    struct PendingLoad {
        AdFormat format;
        std::string unitId;
        double remainingSeconds;
        std::function<void(bool)> onLoaded;
    };
    void Finish(bool rewarded);

    std::string networkName_;
    AdSimulationSettings settings_;
    std::mt19937_64 random_;
    bool initialized_ = false;
    std::vector<PendingLoad> loads_;
    std::map<std::pair<AdFormat, std::string>, bool> ready_;
    std::map<AdFormat, bool> banners_;
    bool showing_ = false;
    Showing current_;
    AdShowCallbacks callbacks_;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace platform::sim
