/*
 * Drives the mediation service and turns to the second ad network when it has nothing ready. Setup
 * leads to OnMediationInitialized, which registers a listener for each ad format; interstitial and
 * rewarded loads are requested separately and report back through those listeners. A failed load
 * goes to the policy with a delay, while a closed ad or a failed display requests the next one at
 * once. The show methods, listeners and foreground handler share Config::showInterOnPause and the
 * showing flags of AdsController, which decide whether a return to the app may bring up an
 * app-open ad. StartLoadAOA starts the second network, after consent where the configuration asks
 * for it.
 */
#include "MaxAdsController.h"

#include <algorithm>
#include <cmath>

#include "AdHandOver.h"
#include "AdsController.h"
#include "AppOpenAdManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/services/Config.h"
#include "game/services/ConfigIdsAds.h"
#include "game/services/FirebaseManager.h"

namespace game::ads {

using services::Config;
using services::ConfigIdsAds;
using services::FirebaseManager;

namespace {

// Looked up on each call instead of being cached, and null when there is no engine, so callers
// test the result before using it.
platform::IMediationService* Mediation() {
    return engine::Engine::Exists() ? engine::Engine::Get().Services().ads : nullptr;
}
platform::ISecondAdNetwork* SecondNetwork() {
    return engine::Engine::Exists() ? engine::Engine::Get().Services().secondAds : nullptr;
}
platform::IAdConsent* Consent() {
    return engine::Engine::Exists() ? engine::Engine::Get().Services().adConsent : nullptr;
}
platform::AdPosition PositionOf(services::BannerPosition position) {
    return position == services::BannerPosition::TopCenter ? platform::AdPosition::TopCenter
                                                          : platform::AdPosition::BottomCenter;
}
AdsController* Policy() { return AdsController::instance; }

}  // namespace

// alive_ is declared before handOver_ in the class, so it already exists when it is passed here.
// Swapping the two members would hand over an unconstructed pointer.
MaxAdsController::MaxAdsController() : handOver_(std::make_unique<AdHandOver>(alive_)) {}

// Defined here and not in the header, because the unique_ptr needs the complete AdHandOver type to
// delete it and the header only declares that class.
MaxAdsController::~MaxAdsController() = default;

// The exponent is clamped at both ends, which keeps the wait between 1 and 64 seconds: 1 failure
// gives 2, 3 give 8, and 6 or more give 64. A negative count is treated as 0 and gives 1.
double MaxAdsController::RetryDelaySeconds(int32_t failures) {
    return std::pow(2.0, std::min(MAX_RETRY_EXPONENT, std::max(0, failures)));
}

void MaxAdsController::Setup() {
    auto* mediation = Mediation();
    if (!mediation) return;
    // Copied so that the callback captures the hand-over by value and need not reach through this
    // to use it. The listeners below follow the same pattern.
    const AdHandOver handOver = *handOver_;
    mediation->SetSdkKey(ConfigIdsAds::MaxSdkKey);
    mediation->Initialize([this, handOver] { handOver(0, [this] { OnMediationInitialized(); }); });
    mediation->SetCreativeDebuggerEnabled(false);
}

// Listeners are registered before EndInitAds tells the policy that set-up is over, so any load it
// starts from there finds them in place.
void MaxAdsController::OnMediationInitialized() {
    engine::Log::Info("MAX SDK Initialized");
    InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    // Medium rectangles have no unit configured: nothing to set up.
    if (AdsController* policy = Policy()) policy->EndInitAds();
}

// --- standard banner -------------------------------------------------------------------------

void MaxAdsController::CreateStandardBanner() {
    // Precondition: a service exists and the banner unit is not empty. Both callers,
    // InitializeBannerAds and Request_Banner2, test this first, and a new caller must do the same.
    auto* mediation = Mediation();
    const std::string& unit = ConfigIdsAds::BannerAdUnitId;
    mediation->CreateBanner(unit, PositionOf(ConfigIdsAds::bannerPosition));
    mediation->SetBannerExtraParameter(unit, "adaptive_banner", "true");
    mediation->SetBannerPlacement(unit, "Banner");
    mediation->SetBannerBackgroundColor(unit, platform::Color{0, 0, 0, 0});
}

void MaxAdsController::InitializeBannerAds() {
    auto* mediation = Mediation();
    if (!mediation || ConfigIdsAds::BannerAdUnitId.empty()) return;
    const AdHandOver handOver = *handOver_;
    platform::MediationBannerListener listener;
    listener.onLoaded = [this, handOver](const std::string&, const platform::AdInfo&) {
        handOver(HAND_OVER_FRAMES, [this] {
            // These flags are read when the delayed step runs, not when the load finished, so a
            // change made in between still counts.
            if (AdsController::isCallShowBanner && !isActiveMRec && Policy()) Policy()->ShowBannerAd();
            // Only the first load shows the banner by itself.
            if (auto* service = Mediation()) {
                // The replacement has no onLoaded, so a later refresh cannot bring back a banner
                // that was hidden in the meantime. Revenue has to be carried over, or payments
                // after the first load would go unreported.
                platform::MediationBannerListener rest;
                const AdHandOver again = *handOver_;
                rest.onRevenuePaid = [this, again](const std::string& unit, const platform::AdInfo& info) {
                    again(0, [this, unit, info] { OnAdRevenuePaid("Banner", unit, info.networkName, info.placement, info.revenue); });
                };
                service->SetBannerListener(std::move(rest));
            }
        });
    };
    listener.onRevenuePaid = [this, handOver](const std::string& unit, const platform::AdInfo& info) {
        handOver(0, [this, unit, info] { OnAdRevenuePaid("Banner", unit, info.networkName, info.placement, info.revenue); });
    };
    // Registered before the banner is created, since creation can start a load whose result the
    // listener must receive.
    mediation->SetBannerListener(std::move(listener));
    CreateStandardBanner();
}

void MaxAdsController::ShowBannerAd() {
    if (auto* mediation = Mediation(); mediation && !ConfigIdsAds::BannerAdUnitId.empty()) {
        mediation->ShowBanner(ConfigIdsAds::BannerAdUnitId);
    }
}

void MaxAdsController::HideBannerAd() {
    if (auto* mediation = Mediation(); mediation && !ConfigIdsAds::BannerAdUnitId.empty()) {
        mediation->HideBanner(ConfigIdsAds::BannerAdUnitId);
    }
}

// Creates the banner again for the same unit but leaves the listener alone. Once a first load has
// been handled, the new banner therefore waits for an explicit ShowBannerAd.
void MaxAdsController::Request_Banner2() {
    if (!AdsController::SCREEN_SHOW_BANNER || !Mediation() || ConfigIdsAds::BannerAdUnitId.empty()) return;
    CreateStandardBanner();
}

// --- interstitials ---------------------------------------------------------------------------

void MaxAdsController::InitializeInterstitialAds() {
    auto* mediation = Mediation();
    if (!mediation) return;
    const AdHandOver handOver = *handOver_;
    platform::MediationAdListener listener;
    listener.onLoaded = [this, handOver](const std::string&, const platform::AdInfo&) {
        // A success starts the back-off over, so the next failure waits 2 seconds again.
        handOver(0, [this] { interstitialRetryAttempt = 0; });
        handOver(HAND_OVER_FRAMES, [] {
            if (auto* analytics = FirebaseManager::instance) analytics->LogInterSuccLoaded();
        });
    };
    listener.onLoadFailed = [this, handOver](const std::string&, const platform::AdError&) {
        handOver(0, [this] {
            // Counting before computing makes the first failure wait 2 seconds and the second 4.
            // The wait itself is left to the policy; without one, no retry is scheduled from here.
            ++interstitialRetryAttempt;
            if (AdsController* policy = Policy()) {
                policy->ReloadInter(static_cast<float>(RetryDelaySeconds(interstitialRetryAttempt)));
            }
        });
    };
    listener.onDisplayed = [handOver](const std::string&, const platform::AdInfo&) {
        handOver(0, [] { AdsController::interAdShowing = true; });
    };
    listener.onDisplayFailed = [this, handOver](const std::string&, const platform::AdError&, const platform::AdInfo&) {
        handOver(0, [this] { LoadInterstitial(); });
        handOver(HAND_OVER_FRAMES, [] { AdsController::interAdShowing = false; });
    };
    listener.onHidden = [this, handOver](const std::string&, const platform::AdInfo&) {
        handOver(0, [this] {
            LoadInterstitial();
            if (AdsController* policy = Policy()) policy->CloseInterShow();
        });
        // The flag drops later than the reload above, so a foreground check that runs in between
        // still sees an ad on screen. The display is logged on closing, which keeps failed
        // displays out of the count.
        handOver(HAND_OVER_FRAMES, [] {
            AdsController::interAdShowing = false;
            if (auto* analytics = FirebaseManager::instance) analytics->LogInterDisplayed();
        });
    };
    listener.onRevenuePaid = [this, handOver](const std::string& unit, const platform::AdInfo& info) {
        handOver(0, [this, unit, info] {
            OnAdRevenuePaid("Interstitial", unit, info.networkName, info.placement, info.revenue);
        });
    };
    mediation->SetInterstitialListener(std::move(listener));
}

void MaxAdsController::LoadInterstitial() {
    if (auto* mediation = Mediation()) mediation->LoadInterstitial(ConfigIdsAds::InterstitialAdUnitId);
}

bool MaxAdsController::IsInterAvailable() {
    auto* mediation = Mediation();
    if (mediation && mediation->IsInterstitialReady(ConfigIdsAds::InterstitialAdUnitId)) return true;
    return AppOpenAdManager::Instance().IsInterAvailableGoogle();
}

// The result says whether a show was requested, not whether the ad was watched. onCompleted runs
// once, before this returns and with the same value; the closing of a mediation ad is reported
// separately through CloseInterShow.
bool MaxAdsController::ShowInter(std::function<void(bool)> onCompleted, const std::string& placement) {
    auto* mediation = Mediation();
    if (mediation && mediation->IsInterstitialReady(ConfigIdsAds::InterstitialAdUnitId)) {
        // Closing the ad can look like a return to the foreground. With the flag off,
        // OnAppStateChanged skips the app-open ad for that return and only turns the flag on
        // again.
        Config::showInterOnPause = false;
        mediation->ShowInterstitial(ConfigIdsAds::InterstitialAdUnitId, placement.empty() ? "unknown" : placement);
        if (onCompleted) onCompleted(true);
        return true;
    }
    if (AppOpenAdManager::Instance().ShowInterstitialAd()) {
        if (onCompleted) onCompleted(true);
        return true;
    }
    if (onCompleted) onCompleted(false);
    return false;
}

// --- rewarded videos -------------------------------------------------------------------------

void MaxAdsController::InitializeRewardedAds() {
    auto* mediation = Mediation();
    if (!mediation) return;
    const AdHandOver handOver = *handOver_;
    platform::MediationAdListener listener;
    listener.onLoaded = [this, handOver](const std::string&, const platform::AdInfo&) {
        handOver(0, [this] { rewardedRetryAttempt = 0; });
        handOver(HAND_OVER_FRAMES, [] {
            if (auto* analytics = FirebaseManager::instance) analytics->LogVRSuccLoaded();
        });
    };
    listener.onLoadFailed = [this, handOver](const std::string&, const platform::AdError&) {
        handOver(0, [this] {
            ++rewardedRetryAttempt;
            if (AdsController* policy = Policy()) {
                policy->ReloadVideoReward(static_cast<float>(RetryDelaySeconds(rewardedRetryAttempt)));
            }
        });
    };
    listener.onDisplayed = [handOver](const std::string&, const platform::AdInfo&) {
        handOver(0, [] { AdsController::rewardAdShowing = true; });
    };
    listener.onDisplayFailed = [this, handOver](const std::string&, const platform::AdError&, const platform::AdInfo&) {
        handOver(0, [this] { LoadRewardedAd(); });
        handOver(HAND_OVER_FRAMES, [] { AdsController::rewardAdShowing = false; });
    };
    listener.onRewardReceived = [this, handOver](const std::string&, const platform::AdInfo&) {
        handOver(HAND_OVER_FRAMES, [this] {
            if (mOnRewardedAdCompleted) {
                // The member is emptied before the call, so a handler that starts another video
                // can store a new one without having it wiped, and the close step finds nothing
                // left to answer.
                auto handler = std::move(mOnRewardedAdCompleted);
                mOnRewardedAdCompleted = nullptr;
                handler(true);
            }
            // Outside the test above: the policy hears of the reward even when no handler is
            // waiting.
            if (AdsController* policy = Policy()) policy->RewardVideoComplete(strWhere);
        });
        handOver(HAND_OVER_FRAMES, [] { AdsController::rewardAdShowing = false; });
    };
    listener.onHidden = [this, handOver](const std::string&, const platform::AdInfo&) {
        handOver(0, [this] { LoadRewardedAd(); });
        // Waits 4 frames against 2 for the reward. If both callbacks arrive together, the reward
        // step answers true and clears the handler first; a handler still present here means no
        // reward came, so it gets false.
        handOver(REWARD_CLOSE_FRAMES, [this] {
            if (AdsController* policy = Policy()) policy->CloseVideoRewarded();
            if (mOnRewardedAdCompleted) {
                auto handler = std::move(mOnRewardedAdCompleted);
                mOnRewardedAdCompleted = nullptr;
                handler(false);
            }
        });
        handOver(HAND_OVER_FRAMES, [] {
            AdsController::rewardAdShowing = false;
            if (auto* analytics = FirebaseManager::instance) analytics->LogVRDisplayed();
        });
    };
    listener.onRevenuePaid = [this, handOver](const std::string& unit, const platform::AdInfo& info) {
        handOver(0, [this, unit, info] { OnAdRevenuePaid("Rewarded", unit, info.networkName, info.placement, info.revenue); });
    };
    mediation->SetRewardedListener(std::move(listener));
}

void MaxAdsController::LoadRewardedAd() {
    if (auto* mediation = Mediation()) mediation->LoadRewardedAd(ConfigIdsAds::RewardedAdUnitId);
}

// The place asked about has no influence; either network having a video is enough.
bool MaxAdsController::IsRewardedVideoAvailable(const std::string& /*where*/) {
    auto* mediation = Mediation();
    if (mediation && mediation->IsRewardedAdReady(ConfigIdsAds::RewardedAdUnitId)) return true;
    return AppOpenAdManager::Instance().IsRewardedVideoAvailableGoogle();
}

bool MaxAdsController::ShowRewardedVideo(std::function<void(bool)> onCompleted, const std::string& where) {
    // Kept because the reward arrives later, when onRewardReceived passes this name to the policy.
    strWhere = where.empty() ? "unknown" : where;
    auto* mediation = Mediation();
    if (!mediation || !mediation->IsRewardedAdReady(ConfigIdsAds::RewardedAdUnitId)) {
        // The handler moves to the second network together with the request, so the listeners here
        // do not answer it.
        return AppOpenAdManager::Instance().ShowRewardedAd(std::move(onCompleted), where);
    }
    Config::showInterOnPause = false;
    mediation->ShowRewardedAd(ConfigIdsAds::RewardedAdUnitId, where);
    mOnRewardedAdCompleted = std::move(onCompleted);
    return true;
}

// --- first requests --------------------------------------------------------------------------

void MaxAdsController::FirstLoadAdsMax() {
    // One-time latch: later calls do nothing. LoadAgainWhenAOAFail makes the same two requests
    // without reading or setting it, so it can repeat.
    if (!isFirstLoad) return;
    isFirstLoad = false;
    LoadInterstitial();
    LoadRewardedAd();
}

void MaxAdsController::LoadAgainWhenAOAFail() {
    LoadInterstitial();
    LoadRewardedAd();
}

void MaxAdsController::OnAdRevenuePaid(const std::string& /*format*/, const std::string& unit, const std::string& network,
                                       const std::string& placement, double revenue) {
    if (auto* analytics = FirebaseManager::instance) {
        analytics->LogValueAds("AppLovin", network, unit, placement, revenue, "USD");
    }
}

// --- the second network ----------------------------------------------------------------------

void MaxAdsController::StartLoadAOA() {
    // With the flag off, the second network starts directly, with no consent request and no pause.
    if (!Config::ENABLE_GMA_FLAG_GDPR) {
        InitSecondNetwork();
        return;
    }
    platform::IAdConsent* consent = Consent();
    if (!consent) {
        engine::Log::Error("No consent service: the second ad network stays off");
        return;
    }
    // The game stands still while consent is settled. The old scale is saved first, and each way
    // out of the callbacks below must restore it, or the game would stay frozen. The
    // missing-service exit above comes before the pause and needs no restore.
    timescaleCache = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    const AdHandOver handOver = *handOver_;
    consent->RequestConsentInfoUpdate(false, [this, handOver](std::optional<platform::AdError> error) {
        handOver(0, [this, error] {
            if (error) {
                engine::Log::Error(error->message);
                RestoreTimeScale();
                return;
            }
            platform::IAdConsent* service = Consent();
            if (!service) {
                RestoreTimeScale();
                return;
            }
            const AdHandOver again = *handOver_;
            service->LoadAndShowConsentFormIfRequired([this, again](std::optional<platform::AdError> formError) {
                again(0, [this, formError] {
                    if (formError) {
                        engine::Log::Error(formError->message);
                        RestoreTimeScale();
                        return;
                    }
                    RestoreTimeScale();
                    platform::IAdConsent* now = Consent();
                    // A form that ends without error is not yet permission; the network starts
                    // only if the consent service allows requests.
                    if (!now || !now->CanRequestAds()) return;
                    InitSecondNetwork();
                });
            });
        });
    });
}

void MaxAdsController::RestoreTimeScale() { engine::Time::SetTimeScale(timescaleCache); }

void MaxAdsController::InitSecondNetwork() {
    auto* network = SecondNetwork();
    if (!network) return;
    const AdHandOver handOver = *handOver_;
    network->Initialize([this, handOver] { handOver(0, [this] { OnSecondNetworkInitialized(); }); });
}

void MaxAdsController::OnSecondNetworkInitialized() {
    AppOpenAdManager& second = AppOpenAdManager::Instance();
    second.InitActive();
    second.LoadAd();
    // Foreground events before this point are ignored by OnAppStateChanged.
    listensToAppState_ = true;
    second.LoadRewardPre();
}

void MaxAdsController::OnAppStateChanged(bool foreground) {
    if (!listensToAppState_ || !foreground) return;
    (*handOver_)(HAND_OVER_FRAMES, [] {
        // Evaluated after the delay. For example, an interstitial sets showInterOnPause to false;
        // the return from it takes the else branch and sets it to true, and the next return, with
        // no ad showing, may open the app-open ad.
        if (Config::showInterOnPause && !AdsController::interAdShowing && !AdsController::rewardAdShowing) {
            AppOpenAdManager::Instance().ShowAdIfAvailable();
        } else {
            Config::showInterOnPause = true;
        }
    });
}

void MaxAdsController::OnDestroy() {
    listensToAppState_ = false;
    AppOpenAdManager::Instance().OnDestroy();
}

}  // namespace game::ads
