/*
 * Loaded ads and banners are objects the game owns, and they call back into the network when shown
 * or loaded. Load hands out an Ad after the latency, and Ad::Show returns to ShowAd, which spends
 * the ad and reports its course through the ad's own callbacks. A View goes through LoadBanner in
 * the same way, while the network keeps weak pointers to views in order to list the visible ones.
 * Objects may outlive the network, so they test alive_ before touching it. The consent answers
 * come straight from the settings.
 */
#include "SimulatedSecondNetwork.h"

#include <algorithm>

namespace platform::sim {

// Objects must be held by a shared_ptr, because Show passes shared_from_this to the network. The
// raw network_ pointer may be used only after alive_ has been found unexpired.
class SimulatedSecondNetwork::Ad final : public IFullScreenAd, public std::enable_shared_from_this<Ad> {
public:
    Ad(SimulatedSecondNetwork& network, AdFormat adFormat, std::string adUnit)
        : network_(&network), alive_(network.alive_), format(adFormat), unit(std::move(adUnit)) {}
    void SetCallbacks(Callbacks value) override { callbacks = std::move(value); }
    // An ad can be shown once: ShowAd sets used on success and on failure alike.
    bool CanShowAd() const override { return !used && !destroyed && !alive_.expired(); }
    void Show(std::function<void()> onReward) override {
        // With the network gone there is nobody to report a failure, so the call ends without a
        // callback.
        if (alive_.expired()) return;
        network_->ShowAd(shared_from_this(), std::move(onReward));
    }
    void Destroy() override { destroyed = true; }
    std::string ResponseInfo() const override { return "{ network: simulated, unit: " + unit + " }"; }

    SimulatedSecondNetwork* network_;
    std::weak_ptr<bool> alive_;
    AdFormat format;
    std::string unit;
    Callbacks callbacks;
    bool used = false;
    bool destroyed = false;
};

// Holds the state of one banner while the network does the loading. Showing and loading are
// independent, so Show may come before or after LoadAd.
class SimulatedSecondNetwork::View final : public IBannerView, public std::enable_shared_from_this<View> {
public:
    View(SimulatedSecondNetwork& network, std::string adUnit, AdPosition adPosition)
        : network_(&network), alive_(network.alive_), unit(std::move(adUnit)), position(adPosition) {}
    void SetListener(std::function<void()> onLoad, std::function<void(const AdError&)> onFail) override {
        onLoaded = std::move(onLoad);
        onLoadFailed = std::move(onFail);
    }
    void LoadAd(const AdRequest& request) override {
        if (!destroyed && !alive_.expired()) network_->LoadBanner(shared_from_this(), request);
    }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void Destroy() override {
        destroyed = true;
        shown = false;
        // A load still waiting for its latency carries the old number and is dropped in
        // LoadBanner. Loading again does not raise the number, so two loads of one live view are
        // both answered.
        ++generation;
    }

    SimulatedSecondNetwork* network_;
    std::weak_ptr<bool> alive_;
    std::string unit;
    AdPosition position;
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onLoadFailed;
    bool loaded = false;
    bool shown = false;
    bool expanded = false;
    bool destroyed = false;
    int generation = 0;
};

SimulatedSecondNetwork::SimulatedSecondNetwork(std::string networkName, AdSimulationSettings settings, uint64_t seed)
    : SimulatedAdService(std::move(networkName), settings, seed) {}

// Queued steps capture this, so delivery is stopped while the members still exist. Afterwards
// alive_ is released, which tells the ads and views still held by the game that the network is
// gone.
SimulatedSecondNetwork::~SimulatedSecondNetwork() { StopDelivery(); }

void SimulatedSecondNetwork::Initialize(std::function<void()> onInitialized) {
    requests.push_back("initialize");
    After(0.0, [this, onInitialized = std::move(onInitialized)] {
        // Loads test this flag when their latency has passed, not when they are requested, so a
        // load asked for before initialization can still succeed.
        initialized_ = true;
        Deliver(onInitialized);
    });
}

void SimulatedSecondNetwork::Load(AdFormat format, const std::string& unit, FullScreenAdLoaded onLoaded) {
    requests.push_back(std::string("load ") + AdFormatName(format) + " " + unit);
    After(settings_.latencySeconds, [this, format, unit, onLoaded = std::move(onLoaded)] {
        // Without a callback nobody could receive the ad, so no fill is decided and no object is
        // made.
        if (!onLoaded) return;
        if (initialized_ && DecideFill(unit, format == AdFormat::Rewarded)) {
            // Each fill makes a separate object, so several ads of the same unit can be waiting to
            // be shown.
            std::shared_ptr<IFullScreenAd> ad = std::make_shared<Ad>(*this, format, unit);
            Deliver([onLoaded, ad] { onLoaded(ad, std::nullopt); });
        } else {
            // Both failures carry code 3; only the message tells a missing fill from a missing
            // initialization.
            const AdError error{3, initialized_ ? "No fill." : "The network is not initialised."};
            Deliver([onLoaded, error] { onLoaded(nullptr, error); });
        }
    });
}

void SimulatedSecondNetwork::LoadAppOpenAd(const std::string& unit, const AdRequest&, FullScreenAdLoaded onLoaded) {
    Load(AdFormat::AppOpen, unit, std::move(onLoaded));
}

void SimulatedSecondNetwork::LoadInterstitialAd(const std::string& unit, const AdRequest&, FullScreenAdLoaded onLoaded) {
    Load(AdFormat::Interstitial, unit, std::move(onLoaded));
}

void SimulatedSecondNetwork::LoadRewardedAd(const std::string& unit, const AdRequest&, FullScreenAdLoaded onLoaded) {
    Load(AdFormat::Rewarded, unit, std::move(onLoaded));
}

void SimulatedSecondNetwork::ShowAd(const std::shared_ptr<Ad>& ad, std::function<void()> onReward) {
    requests.push_back(std::string("show ") + AdFormatName(ad->format) + " " + ad->unit);
    // The opening callbacks come from this copy, so a SetCallbacks call made while they are
    // pending does not affect them.
    const IFullScreenAd::Callbacks callbacks = ad->callbacks;
    if (!ad->CanShowAd() || IsShowing() || settings_.displayFails) {
        // A refused ad is spent too; CanShowAd is false from here on and the game has to load
        // another.
        ad->used = true;
        if (auto failed = callbacks.onFailedToOpen) {
            Deliver([failed] { failed(AdError{1, "The ad could not be shown."}); });
        }
        return;
    }
    ad->used = true;
    if (callbacks.onOpened) Deliver(callbacks.onOpened);
    if (callbacks.onImpression) Deliver(callbacks.onImpression);
    if (auto paid = callbacks.onPaid) Deliver([paid] { paid(2000.0, "USD"); });
    // The lambda holds the ad, which keeps it alive until it closes even if the game lets go of
    // it.
    BeginShowing(ad->format, ad->unit, "", [this, ad, onReward = std::move(onReward)](bool earned) {
        // Read from the ad at the end, not from the copy above, so a close callback set while the
        // ad is open is the one that runs.
        auto closed = ad->callbacks.onClosed;
        auto close = [closed] {
            if (closed) closed();
        };
        if (ad->format != AdFormat::Rewarded) {
            Deliver(close);
            return;
        }
        // A rewarded ad hands over both endings with the earned flag; the other formats have
        // already returned with just the close.
        DeliverRewardedEnd(
            earned,
            [onReward] {
                if (onReward) onReward();
            },
            close);
    });
}

std::shared_ptr<IBannerView> SimulatedSecondNetwork::CreateBannerView(const std::string& unit, AdSize, AdPosition position) {
    requests.push_back("create banner view " + unit);
    auto view = std::make_shared<View>(*this, unit, position);
    // Pointers to views the game has released are dropped here, so the list does not grow with
    // every banner made. A destroyed view that is still held stays in the list and is filtered by
    // the readers.
    views_.erase(std::remove_if(views_.begin(), views_.end(), [](const auto& w) { return w.expired(); }), views_.end());
    views_.push_back(view);
    // The caller holds the only lasting reference; letting go of it ends the banner.
    return view;
}

void SimulatedSecondNetwork::LoadBanner(const std::shared_ptr<View>& view, const AdRequest& request) {
    requests.push_back("load collapsible " + view->unit);
    bannerRequests.push_back(request);
    // A silent network records the request but never answers, neither with a load nor with a
    // failure.
    if (settings_.bannerSilent) return;
    const int generation = view->generation;
    // The presence of the key decides; its value is not read.
    const bool collapsible = request.extras.count("collapsible") != 0;
    // A weak pointer keeps a waiting load from prolonging the life of a view the game has dropped.
    std::weak_ptr<View> weak = view;
    After(settings_.latencySeconds, [this, weak, generation, collapsible] {
        auto v = weak.lock();
        if (!v || v->destroyed || v->generation != generation) return;
        // A failed reload leaves loaded as it was, so a banner filled earlier remains visible.
        if (initialized_ && DecideFill(v->unit, false)) {
            v->loaded = true;
            v->expanded = collapsible;
            if (auto loaded = v->onLoaded) Deliver(loaded);
        } else if (auto failed = v->onLoadFailed) {
            Deliver([failed] { failed(AdError{3, "No fill."}); });
        }
    });
}

std::vector<SimulatedAdService::BannerState> SimulatedSecondNetwork::VisibleBanners() const {
    std::vector<BannerState> visible;
    for (const auto& weak : views_) {
        const auto view = weak.lock();
        if (view && !view->destroyed && view->loaded && view->shown) {
            visible.push_back({AdFormat::CollapsibleBanner, view->position, view->expanded});
        }
    }
    return visible;
}

void SimulatedSecondNetwork::CollapseBanner() {
    for (const auto& weak : views_) {
        // The banner stays loaded and shown; only its size state changes.
        if (const auto view = weak.lock()) view->expanded = false;
    }
}

int SimulatedSecondNetwork::LiveBannerViews() const {
    int count = 0;
    for (const auto& weak : views_) {
        const auto view = weak.lock();
        // Views count from creation, whether or not they have loaded or are shown.
        if (view && !view->destroyed) ++count;
    }
    return count;
}

void SimulatedSecondNetwork::RequestConsentInfoUpdate(bool, std::function<void(std::optional<AdError>)> onDone) {
    requests.push_back("consent info");
    After(settings_.latencySeconds, [this, onDone = std::move(onDone)] {
        std::optional<AdError> error;
        // Only the Error outcome fails here. FormError passes this step and fails later, when the
        // form is asked for.
        if (settings_.consent == ConsentOutcome::Error) error = AdError{2, "Consent information could not be updated."};
        if (onDone) Deliver([onDone, error] { onDone(error); });
    });
}

void SimulatedSecondNetwork::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<AdError>)> onDismissed) {
    requests.push_back("consent form");
    // A required form stands for the player's answer: it is dismissed after the latency.
    const double wait = settings_.consent == ConsentOutcome::Required ? settings_.latencySeconds : 0.0;
    After(wait, [this, onDismissed = std::move(onDismissed)] {
        std::optional<AdError> error;
        if (settings_.consent == ConsentOutcome::FormError) error = AdError{5, "The consent form could not be loaded."};
        if (onDismissed) Deliver([onDismissed, error] { onDismissed(error); });
    });
}

// The answer depends on the setting alone, so it is the same before and after the consent calls.
bool SimulatedSecondNetwork::CanRequestAds() const { return settings_.consent != ConsentOutcome::Denied; }

}  // namespace platform::sim
