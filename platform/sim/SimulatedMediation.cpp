/*
 * Loads, shows and banner requests are logged as text in requests and answered later, through
 * steps queued with After and callbacks handed to Deliver. A full-screen ad goes through Load,
 * which marks its format and unit ready, and then Show, which spends that mark and opens the ad. A
 * banner starts in CreateBanner and loads through TryBannerLoad, which repeats until it gets a
 * fill. Full-screen loads need the queued step of Initialize to have run first, while banner loads
 * do not look at that flag.
 */
#include "SimulatedMediation.h"

namespace platform::sim {

SimulatedMediation::SimulatedMediation(std::string networkName, AdSimulationSettings settings, uint64_t seed)
    : SimulatedAdService(std::move(networkName), settings, seed) {}

AdInfo SimulatedMediation::Info(const std::string& unit, const std::string& placement) const {
    return AdInfo{unit, "Simulated", placement, 0.0012};
}

void SimulatedMediation::SetSdkKey(const std::string&) { requests.push_back("sdk key"); }

void SimulatedMediation::Initialize(std::function<void()> onInitialized) {
    requests.push_back("initialize");
    // The flag is set inside the queued step, not by the call itself, so a full-screen load whose
    // own step runs before this one still fails with code -1.
    After(0.0, [this, onInitialized = std::move(onInitialized)] {
        initialized_ = true;
        Deliver(onInitialized);
    });
}

void SimulatedMediation::SetCreativeDebuggerEnabled(bool enabled) {
    requests.push_back(std::string("creative debugger ") + (enabled ? "on" : "off"));
}

void SimulatedMediation::SetBannerListener(MediationBannerListener listener) { banner_ = std::move(listener); }
void SimulatedMediation::SetInterstitialListener(MediationAdListener listener) { interstitial_ = std::move(listener); }
void SimulatedMediation::SetRewardedListener(MediationAdListener listener) { rewarded_ = std::move(listener); }

void SimulatedMediation::CreateBanner(const std::string& unit, AdPosition position) {
    requests.push_back("create banner " + unit);
    // The entry may already exist because a setter or ShowBanner ran first. Whether it is shown
    // survives the reset, so showing before creating works, but placement, extras and background
    // go back to their defaults and have to be set after this call.
    Banner& banner = banners_[unit];
    // Creating a unit again raises its number, for example from 1 to 2. A load attempt still
    // queued with 1 then finds 2 in TryBannerLoad and stops, so the old and new banner never load
    // side by side.
    const int generation = banner.generation + 1;
    const bool shown = banner.shown;
    banner = Banner{};
    banner.position = position;
    banner.generation = generation;
    banner.shown = shown;
    After(settings_.latencySeconds, [this, unit, generation] { TryBannerLoad(unit, generation); });
}

void SimulatedMediation::TryBannerLoad(const std::string& unit, int generation) {
    auto it = banners_.find(unit);
    // The banner may have been created again while this attempt waited; the newer generation has
    // its own attempt under way.
    if (it == banners_.end() || it->second.generation != generation) return;
    if (!DecideFill(unit, false)) {
        // A banner keeps asking for a fill until it has one, as a real one refreshes.
        After(settings_.latencySeconds, [this, unit, generation] { TryBannerLoad(unit, generation); }, 1);
        return;
    }
    it->second.loaded = true;
    // The placement is read at fill time, so one set between creation and fill still reaches the
    // listener.
    const AdInfo info = Info(unit, it->second.placement);
    // The callback is copied into the delivery, so replacing the listener before it runs does not
    // change who is called.
    if (auto loaded = banner_.onLoaded) Deliver([loaded, unit, info] { loaded(unit, info); });
    if (auto paid = banner_.onRevenuePaid) Deliver([paid, unit, info] { paid(unit, info); });
}

void SimulatedMediation::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                                 const std::string& value) {
    // Indexing adds the unit when it is unknown. Such an entry has generation 0 and stays unloaded
    // until CreateBanner starts an attempt.
    banners_[unit].extras[key] = value;
}

void SimulatedMediation::SetBannerPlacement(const std::string& unit, const std::string& placement) {
    banners_[unit].placement = placement;
}

void SimulatedMediation::SetBannerBackgroundColor(const std::string& unit, Color color) {
    banners_[unit].background = color;
}

void SimulatedMediation::ShowBanner(const std::string& unit) {
    requests.push_back("show banner " + unit);
    // This only records the wish; the banner becomes visible once it has loaded too, whichever
    // happens first.
    banners_[unit].shown = true;
}

void SimulatedMediation::HideBanner(const std::string& unit) {
    requests.push_back("hide banner " + unit);
    banners_[unit].shown = false;
}

std::vector<SimulatedAdService::BannerState> SimulatedMediation::VisibleBanners() const {
    std::vector<BannerState> visible;
    for (const auto& [unit, banner] : banners_) {
        // Both flags are needed: a loaded banner may be hidden, and a shown one may still be
        // waiting for its fill. The final false says it is not expanded.
        if (banner.loaded && banner.shown) visible.push_back({AdFormat::Banner, banner.position, false});
    }
    return visible;
}

void SimulatedMediation::Load(AdFormat format, const std::string& unit) {
    requests.push_back(std::string("load ") + AdFormatName(format) + " " + unit);
    After(settings_.latencySeconds, [this, format, unit] {
        // The listener is looked up when the answer is due, so one set after the load request but
        // before the latency has passed still gets the result.
        MediationAdListener& listener = ListenerOf(format);
        // The initialized check comes first, so DecideFill is not asked for a load that fails
        // anyway.
        if (initialized_ && DecideFill(unit, format == AdFormat::Rewarded)) {
            // Readiness is recorded even when no listener is set; the Is...Ready methods still
            // report it. A failed load leaves the mark alone, so an ad loaded earlier stays ready.
            ready_[{format, unit}] = true;
            const AdInfo info = Info(unit);
            if (auto loaded = listener.onLoaded) Deliver([loaded, unit, info] { loaded(unit, info); });
        } else if (auto failed = listener.onLoadFailed) {
            const AdError error{initialized_ ? 204 : -1, initialized_ ? "No Fill" : "SDK not initialized"};
            Deliver([failed, unit, error] { failed(unit, error); });
        }
    });
}

void SimulatedMediation::Show(AdFormat format, const std::string& unit, const std::string& placement) {
    requests.push_back(std::string("show ") + AdFormatName(format) + " " + placement);
    MediationAdListener& listener = ListenerOf(format);
    const AdInfo info = Info(unit, placement);
    // An unknown unit is added here as false, so showing something that was never loaded takes the
    // failure path below.
    auto& ready = ready_[{format, unit}];
    if (!ready || IsShowing() || settings_.displayFails) {
        // A failed attempt uses up the ad as well, so the game has to load again before the next
        // try.
        ready = false;
        if (auto failed = listener.onDisplayFailed) {
            Deliver([failed, unit, info] { failed(unit, AdError{-23, "Ad failed to display"}, info); });
        }
        return;
    }
    // The mark is cleared before the callbacks are delivered, so one load pays for one show and a
    // listener that starts a new load is not overwritten.
    ready = false;
    if (auto displayed = listener.onDisplayed) Deliver([displayed, unit, info] { displayed(unit, info); });
    if (auto paid = listener.onRevenuePaid) Deliver([paid, unit, info] { paid(unit, info); });
    BeginShowing(format, unit, placement, [this, format, unit, info](bool earned) {
        // The listener is fetched again when the ad ends. If it was replaced while the ad was
        // open, the new one gets the reward and hidden calls, although the old one got the
        // displayed call.
        MediationAdListener& now = ListenerOf(format);
        auto hidden = now.onHidden;
        auto close = [hidden, unit, info] {
            if (hidden) hidden(unit, info);
        };
        if (format != AdFormat::Rewarded) {
            Deliver(close);
            return;
        }
        auto rewardCallback = now.onRewardReceived;
        // Reward and close go together with the earned flag, which leaves their order and the
        // choice to reward to DeliverRewardedEnd. Both wrappers accept a missing callback.
        DeliverRewardedEnd(
            earned,
            [rewardCallback, unit, info] {
                if (rewardCallback) rewardCallback(unit, info);
            },
            close);
    });
}

void SimulatedMediation::LoadInterstitial(const std::string& unit) { Load(AdFormat::Interstitial, unit); }

bool SimulatedMediation::IsInterstitialReady(const std::string& unit) const {
    // Looking up with find keeps this query from adding an entry; an unknown unit counts as not
    // ready.
    const auto it = ready_.find({AdFormat::Interstitial, unit});
    return it != ready_.end() && it->second;
}

void SimulatedMediation::ShowInterstitial(const std::string& unit, const std::string& placement) {
    Show(AdFormat::Interstitial, unit, placement);
}

void SimulatedMediation::LoadRewardedAd(const std::string& unit) { Load(AdFormat::Rewarded, unit); }

bool SimulatedMediation::IsRewardedAdReady(const std::string& unit) const {
    const auto it = ready_.find({AdFormat::Rewarded, unit});
    return it != ready_.end() && it->second;
}

void SimulatedMediation::ShowRewardedAd(const std::string& unit, const std::string& placement) {
    Show(AdFormat::Rewarded, unit, placement);
}

}  // namespace platform::sim
