#pragma once
// The ad services the game reaches: the mediation service (the main source of ads), the second ad
// network (app-open ads, the collapsible banner, backup interstitial and rewarded video) and the
// second network's user-consent service.
//
// Threads: every call into a service is made on the main thread. Callbacks may arrive on any
// thread, as with a real SDK; the game hands them to the main-thread queue before acting on them.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Geometry.h"

namespace platform {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, CollapsibleBanner };

const char* AdFormatName(AdFormat format);

enum class AdPosition { TopCenter, BottomCenter };

/// What a service reports about one ad.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    double revenue = 0.0;  ///< in US dollars
};

struct AdError {
    int code = 0;
    std::string message;
};

// ---------------------------------------------------------------------------------------------
// Mediation service

/// Callbacks of the mediation service for one ad kind (interstitial or rewarded video). A listener
/// left empty is not called.
struct MediationAdListener {
    std::function<void(const std::string& unit, const AdInfo&)> onLoaded;
    std::function<void(const std::string& unit, const AdError&)> onLoadFailed;
    std::function<void(const std::string& unit, const AdError&, const AdInfo&)> onDisplayFailed;
    std::function<void(const std::string& unit, const AdInfo&)> onDisplayed;
    std::function<void(const std::string& unit, const AdInfo&)> onHidden;
    std::function<void(const std::string& unit, const AdInfo&)> onRewardReceived;  ///< rewarded videos only
    std::function<void(const std::string& unit, const AdInfo&)> onRevenuePaid;
};

struct MediationBannerListener {
    std::function<void(const std::string& unit, const AdInfo&)> onLoaded;
    std::function<void(const std::string& unit, const AdInfo&)> onRevenuePaid;
};

class IMediationService {
public:
    virtual ~IMediationService() = default;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    /// onInitialized is called once the service can load ads.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;

    /// Listeners replace the earlier ones of their kind.
    virtual void SetBannerListener(MediationBannerListener listener) = 0;
    virtual void SetInterstitialListener(MediationAdListener listener) = 0;
    virtual void SetRewardedListener(MediationAdListener listener) = 0;

    /// Creates (or creates again) the banner of a unit; it loads by itself and stays hidden until shown.
    virtual void CreateBanner(const std::string& unit, AdPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
    virtual void SetBannerPlacement(const std::string& unit, const std::string& placement) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, Color color) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit, const std::string& placement) = 0;
    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit, const std::string& placement) = 0;
};

// ---------------------------------------------------------------------------------------------
// Second network

/// A load request: extra key-value parameters for the network.
struct AdRequest {
    std::map<std::string, std::string> extras;
};

/// A loaded full-screen ad of the second network (app-open, interstitial or rewarded video).
class IFullScreenAd {
public:
    struct Callbacks {
        std::function<void()> onOpened;
        std::function<void()> onClosed;
        std::function<void(const AdError&)> onFailedToOpen;
        std::function<void()> onImpression;
        std::function<void()> onClicked;
        std::function<void(double value, const std::string& currencyCode)> onPaid;
    };
    virtual ~IFullScreenAd() = default;
    virtual void SetCallbacks(Callbacks callbacks) = 0;
    virtual bool CanShowAd() const = 0;
    /// onReward is called when a rewarded video's reward is earned (other formats ignore it).
    virtual void Show(std::function<void()> onReward = {}) = 0;
    virtual void Destroy() = 0;
    /// The network's description of the response, for the log.
    virtual std::string ResponseInfo() const = 0;
};

struct AdSize {
    int width = 320;  ///< density-independent pixels
    int height = 50;
};

/// A banner view of the second network.
class IBannerView {
public:
    virtual ~IBannerView() = default;
    virtual void SetListener(std::function<void()> onLoaded, std::function<void(const AdError&)> onLoadFailed) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

/// Called with the ad, or with none and an error.
using FullScreenAdLoaded = std::function<void(std::shared_ptr<IFullScreenAd> ad, std::optional<AdError> error)>;

class ISecondAdNetwork {
public:
    virtual ~ISecondAdNetwork() = default;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void LoadAppOpenAd(const std::string& unit, const AdRequest& request, FullScreenAdLoaded onLoaded) = 0;
    virtual void LoadInterstitialAd(const std::string& unit, const AdRequest& request, FullScreenAdLoaded onLoaded) = 0;
    virtual void LoadRewardedAd(const std::string& unit, const AdRequest& request, FullScreenAdLoaded onLoaded) = 0;
    virtual std::shared_ptr<IBannerView> CreateBannerView(const std::string& unit, AdSize size, AdPosition position) = 0;
};

/// The second network's user-consent service.
class IAdConsent {
public:
    virtual ~IAdConsent() = default;
    /// Asks for the user's consent information; onDone gets an error when it failed.
    virtual void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent,
                                          std::function<void(std::optional<AdError>)> onDone) = 0;
    /// Loads the consent form and shows it when the user must answer; onDismissed gets a form error.
    virtual void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<AdError>)> onDismissed) = 0;
    virtual bool CanRequestAds() const = 0;
};

}  // namespace platform
