#include "SimulatedAdService.h"

namespace platform::sim {

SimulatedAdService::SimulatedAdService(std::string networkName, AdSimulationSettings settings, uint64_t seed)
    : networkName_(std::move(networkName)), settings_(settings), random_(seed) {}

void SimulatedAdService::Initialize(const std::string& /*sdkKey*/, std::function<void()> onReady) {
    requests.push_back("initialize");
    initialized_ = true;
    if (onReady) deferred_.push_back(std::move(onReady));
}

void SimulatedAdService::Load(AdFormat format, const std::string& unitId, std::function<void(bool)> onLoaded) {
    requests.push_back(std::string("load ") + AdFormatName(format) + " " + unitId);
    loads_.push_back({format, unitId, settings_.latencySeconds, std::move(onLoaded)});
}

bool SimulatedAdService::IsReady(AdFormat format, const std::string& unitId) const {
    const auto it = ready_.find({format, unitId});
    return it != ready_.end() && it->second;
}

void SimulatedAdService::Show(AdFormat format, const std::string& unitId, const std::string& placement,
                              AdShowCallbacks callbacks) {
    requests.push_back(std::string("show ") + AdFormatName(format) + " " + placement);
    if (showing_ || !IsReady(format, unitId)) {
        if (callbacks.onFailed) deferred_.push_back(std::move(callbacks.onFailed));
        return;
    }
    ready_[{format, unitId}] = false;
    showing_ = true;
    current_ = Showing{format, placement, 0.0, INTERSTITIAL_SECONDS, false};
    if (format == AdFormat::Rewarded) {
        const bool complete = settings_.reward == RewardOutcome::Complete;
        current_.durationSeconds = complete ? REWARDED_COMPLETE_SECONDS : REWARDED_CLOSE_SECONDS;
        current_.rewardOnEnd = complete;
    }
    callbacks_ = std::move(callbacks);
    if (callbacks_.onShown) deferred_.push_back(callbacks_.onShown);
}

void SimulatedAdService::ShowBanner(AdFormat format, const std::string& unitId) {
    requests.push_back(std::string("banner ") + AdFormatName(format) + " " + unitId);
    banners_[format] = true;
}

void SimulatedAdService::HideBanner(AdFormat format) {
    requests.push_back(std::string("hide ") + AdFormatName(format));
    banners_[format] = false;
}

bool SimulatedAdService::IsBannerVisible(AdFormat format) const {
    const auto it = banners_.find(format);
    return it != banners_.end() && it->second;
}

void SimulatedAdService::CloseCurrent() {
    if (!showing_) return;
    Finish(current_.rewardOnEnd && current_.elapsedSeconds >= current_.durationSeconds);
}

void SimulatedAdService::Finish(bool rewarded) {
    showing_ = false;
    auto onClosed = std::move(callbacks_.onClosed);
    callbacks_ = {};
    if (onClosed) deferred_.push_back([onClosed = std::move(onClosed), rewarded] { onClosed(rewarded); });
}

void SimulatedAdService::Tick(double seconds) {
    for (size_t i = 0; i < loads_.size();) {
        loads_[i].remainingSeconds -= seconds;
        if (loads_[i].remainingSeconds > 1e-9) {
            ++i;
            continue;
        }
        PendingLoad load = std::move(loads_[i]);
        loads_.erase(loads_.begin() + static_cast<long>(i));
        bool filled = initialized_ && settings_.fill > 0.0;
        if (filled && load.format == AdFormat::Rewarded && settings_.reward == RewardOutcome::Off) filled = false;
        if (filled && settings_.fill < 1.0) {
            std::uniform_real_distribution<double> chance(0.0, 1.0);
            filled = chance(random_) < settings_.fill;
        }
        if (filled) ready_[{load.format, load.unitId}] = true;
        if (load.onLoaded) deferred_.push_back([cb = std::move(load.onLoaded), filled] { cb(filled); });
    }
    if (showing_) {
        current_.elapsedSeconds += seconds;
        if (current_.elapsedSeconds + 1e-9 >= current_.durationSeconds) Finish(current_.rewardOnEnd);
    }
    // Callbacks may load or show again: run the ones collected so far, after the bookkeeping.
    std::vector<std::function<void()>> run;
    run.swap(deferred_);
    for (auto& action : run) action();
}

}  // namespace platform::sim
