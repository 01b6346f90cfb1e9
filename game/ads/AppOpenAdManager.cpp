/*
 * Runs the second ad network's formats: an app-open ad, a collapsible banner, and a backup
 * interstitial and rewarded video. A load's answer may come on another thread, so AdHandOver
 * carries it to the main thread before any field changes. LoadAd starts the first three; a
 * full-screen ad that closes or fails to open loads its successor. The banner follows two flags,
 * one for being wanted and one for a load in flight, with timers kept by AdsController. Static
 * fields outlive the shared object, which is why ResetShared sets them back one by one.
 */
#include "AppOpenAdManager.h"

#include <cstdio>

#include "AdHandOver.h"
#include "AdsController.h"
#include "MaxAdsController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/services/Config.h"
#include "game/services/ConfigIdsAds.h"
#include "platform/IAdService.h"

namespace game::ads {

using services::Config;
using services::ConfigIdsAds;

namespace {

// Empty until Instance() fills it and again after ResetShared, so a reference from Instance() must
// not be kept across a reset.
std::unique_ptr<AppOpenAdManager>& Shared() {
    static std::unique_ptr<AppOpenAdManager> shared;
    return shared;
}

platform::ISecondAdNetwork* Network() {
    return engine::Engine::Exists() ? engine::Engine::Get().Services().secondAds : nullptr;
}

AdsController* Policy() { return AdsController::instance; }

std::string Format(std::string text, const std::string& first, const std::string& second = "") {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, first);
    if (auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, second);
    return text;
}

std::string Number(double value) {
    char text[64];
    // %g keeps six significant digits: 0.0123456 stays whole, 1234567 becomes 1.23457e+06.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    auto& shared = Shared();
    if (!shared) shared = std::make_unique<AppOpenAdManager>();
    return *shared;
}

void AppOpenAdManager::ResetShared() {
    Shared().reset();
    inited = false;
    ConfigOpenApp = true;
    _bannerView.reset();
    isActiveCountTimeLoaded = false;
    isActiveBannerCollap = false;
    firstShowBanner = false;
    isBannerLoaded = false;
}

std::string AppOpenAdManager::NewRequestId() {
    std::uniform_int_distribution<int> digit(0, 15);
    auto& random = engine::Random::Engine();
    static constexpr char HEX[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // i counts hex digits, not characters, so the dashes give groups of 8, 4, 4, 4 and 12: 36
        // characters in all.
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        int value = digit(random);
        if (i == 12) value = 4;                     // version 4: random
        // The low two bits stay random and the high two become 10, which gives 8, 9, a or b: a
        // drawn 13 turns into 8 | 1 = 9.
        if (i == 16) value = 8 | (value & 3);       // the RFC 4122 variant
        id += HEX[value];
    }
    return id;
}

// Call on the main thread, where AdHandOver has to be built. The work runs HAND_OVER_FRAMES later,
// and not at all if its owner has gone by then.
void AppOpenAdManager::LoadAd() {
    AdHandOver{alive_}(HAND_OVER_FRAMES, [this] {
        // Clears the wish for a banner first, so the one loaded below stays up only if it has been
        // asked for in the meantime.
        HideBannerCollap();
        AdHandOver{alive_}.AfterSeconds(FIRST_BANNER_DELAY_SECONDS, [this] { LoadBannerAd(); });
        LoadAOA();
        LoadInterstitialAd();
    });
}

// --- app-open ad -------------------------------------------------------------------------------

void AppOpenAdManager::LoadAOA() {
    auto* network = Network();
    if (!network) return;
    engine::Log::Info("Start request Open App Ads Tier " + std::to_string(tierIndex));
    // Built here and captured by value, because the callback may run on another thread and
    // AdHandOver is to be built on the main one.
    const AdHandOver handOver(alive_);
    network->LoadAppOpenAd(ConfigIdsAds::ID_TIER_1, {},
                           [this, handOver](std::shared_ptr<platform::IFullScreenAd> loaded,
                                            std::optional<platform::AdError> error) {
                               handOver(0, [this, loaded, error] {
                                   if (Policy() && Policy()->admob) Policy()->admob->FirstLoadAdsMax();
                                   if (error || !loaded) {
                                       engine::Log::Info(Format("Failed to load the ad. (reason: {0}), tier {1}",
                                                                error ? error->message : "no ad",
                                                                std::to_string(tierIndex)));
                                       // Retries at once with the same id, tierIndex counting the
                                       // tries. With a MAX_TIER of 3, say, the third failure in a
                                       // row makes it 4, so it goes back to 1 and loading stops
                                       // until LoadAOA is called again.
                                       ++tierIndex;
                                       if (tierIndex > MAX_TIER) {
                                           tierIndex = 1;
                                           return;
                                       }
                                       LoadAOA();
                                       return;
                                   }
                                   OnAppOpenLoaded(loaded);
                               });
                           });
}

void AppOpenAdManager::OnAppOpenLoaded(std::shared_ptr<platform::IFullScreenAd> loaded) {
    if (ad) ad->Destroy();
    ad = std::move(loaded);
    tierIndex = 1;
    loadTime = AdsController::Now();
    // Shows the first ad unasked, unless AdsController::FirstLoad has already set showFirstOpen
    // after its 10 seconds. ShowAdIfAvailable only queues the show, so the flag is set before the
    // ad is on screen. While ConfigOpenApp is false the flag stays unset, and a later load may
    // still show.
    if (!showFirstOpen && ConfigOpenApp && AdsController::AOA_FIRST_OPEN_ACTIVE) {
        ShowAdIfAvailable();
        showFirstOpen = true;
    }
    // Tells AdsController::FirstLoad that its fallback is not needed.
    Config::FIRST_LOAD_ADS_DONE = true;
}

bool AppOpenAdManager::IsAdAvailable() const {
    // Age counts from the load; an ad exactly AD_MAX_AGE_SECONDS old is no longer available.
    return ad && AdsController::Now() - loadTime < AD_MAX_AGE_SECONDS;
}

void AppOpenAdManager::ShowAdIfAvailable() {
    // The checks sit inside the queued action, so they judge the ad as it is when it would open,
    // not when the call was made. A missing or aged ad starts a load instead.
    AdHandOver{alive_}(HAND_OVER_FRAMES, [this] {
        if (!IsAdAvailable()) {
            LoadAOA();
            return;
        }
        if (isShowingAd) return;
        RegisterAppOpenCallbacks();
        Config::showInterOnPause = false;
        ad->Show();
    });
}

// Needs a loaded ad, since it ends by calling into ad. The callbacks work through handOver, so a
// late one has no effect once the owner is gone.
void AppOpenAdManager::RegisterAppOpenCallbacks() {
    const AdHandOver handOver(alive_);
    platform::IFullScreenAd::Callbacks callbacks;
    callbacks.onOpened = [this, handOver] {
        handOver(0, [this] {
            engine::Log::Info("Displayed app open ad");
            isShowingAd = true;
        });
    };
    callbacks.onClosed = [this, handOver] {
        handOver(0, [this] {
            engine::Log::Info("Closed app open ad");
            // Dropped before the reload, so IsAdAvailable is false until the next ad arrives.
            ad.reset();
            isShowingAd = false;
            LoadAOA();
            if (AdsController* policy = Policy()) policy->CloseAOAShow();
        });
    };
    callbacks.onFailedToOpen = [this, handOver](const platform::AdError& error) {
        handOver(0, [this, error] {
            engine::Log::Error(Format("Failed to present the ad (reason: {0})", error.message));
            ad.reset();
            LoadAOA();
        });
    };
    callbacks.onImpression = [handOver] { handOver(0, [] { engine::Log::Info("Recorded ad impression"); }); };
    callbacks.onPaid = [handOver](double value, const std::string& currency) {
        handOver(0, [value, currency] {
            engine::Log::Info(Format("Received paid event. (currency: {0}, value: {1}", currency, Number(value)));
        });
    };
    ad->SetCallbacks(std::move(callbacks));
}

// --- collapsible banner ------------------------------------------------------------------------

void AppOpenAdManager::LoadBannerAd() {
    if (!inited || ConfigIdsAds::_adUnitId.empty()) return;
    // The flag means a load is in flight; a second request would destroy the view still waiting
    // for its answer.
    if (isActiveCountTimeLoaded) return;
    auto* network = Network();
    if (!network) return;
    // Set only after the checks above: an early return that left it true would block later loads.
    isActiveCountTimeLoaded = true;
    if (AdsController* policy = Policy()) {
        // The guard timer covers a request that gets no answer; a retry still waiting is not
        // needed now that a load has begun.
        policy->ResetActiveLoadBannerCollap(BANNER_GUARD_SECONDS);
        policy->CancelReloadBannerCollapOnFailLoad();
    }
    if (_bannerView) DestroyBannerView();
    isBannerLoaded = false;
    _bannerView = network->CreateBannerView(ConfigIdsAds::_adUnitId, platform::AdSize{320, 50},
                                            platform::AdPosition::BottomCenter);
    const AdHandOver handOver(alive_);
    // Weak, because the view holds this listener: a strong pointer inside it would keep the view
    // alive through itself.
    std::weak_ptr<platform::IBannerView> view = _bannerView;
    _bannerView->SetListener(
        [this, handOver, view] {
            handOver(0, [this, view] {
                // An answer for a view that has been replaced since is not this banner's.
                if (view.lock() == _bannerView) OnBannerLoaded();
            });
        },
        [this, handOver, view](const platform::AdError&) {
            handOver(0, [this, view] {
                if (view.lock() == _bannerView) OnBannerLoadFailed();
            });
        });
    platform::AdRequest request;
    request.extras["collapsible"] = "bottom";
    request.extras["collapsible_request_id"] = NewRequestId();
    _bannerView->LoadAd(request);
}

void AppOpenAdManager::OnBannerLoaded() {
    isBannerLoaded = true;
    AdsController* policy = Policy();
    // Before the first show, the 12-second wait for a renewal counts from this load. The flag has
    // to be read here, since ShowBannerCollap below sets it.
    if (!firstShowBanner && policy) policy->ActiveCountTimeResetCollapBanner();
    isActiveCountTimeLoaded = false;
    if (policy) policy->CancelResetActiveLoadBannerCollap();
    if (isActiveBannerCollap) {
        isBannerLoaded = false;
        ShowBannerCollap();
        return;
    }
    ShowBannerCollap();
    // ShowBannerCollap has just recorded a wish that nobody made, so it is taken back here, after
    // the call. If the banner is asked for before UNWANTED_BANNER_SECONDS have passed, the flag is
    // true again and the timer leaves it up; otherwise it is hidden.
    isActiveBannerCollap = false;
    AdHandOver{alive_}.AfterSeconds(UNWANTED_BANNER_SECONDS, [this] {
        if (!isActiveBannerCollap) HideBannerCollap();
    });
}

void AppOpenAdManager::OnBannerLoadFailed() {
    isBannerLoaded = false;
    // Has to be cleared before the retry, or LoadBannerAd would return at once.
    isActiveCountTimeLoaded = false;
    if (AdsController* policy = Policy()) policy->CancelResetActiveLoadBannerCollap();
    AdHandOver{alive_}(HAND_OVER_FRAMES, [] {
        if (AdsController* policy = Policy()) policy->ReloadBannerCollapOnFailLoad(BANNER_RETRY_SECONDS);
    });
}

void AppOpenAdManager::ShowBannerCollap() {
    // The wish is noted before the view is looked at: with no view yet, OnBannerLoaded finds it
    // and shows the banner when it arrives.
    isActiveBannerCollap = true;
    firstShowBanner = true;
    if (!_bannerView) {
        LoadBannerAd();
        return;
    }
    isBannerLoaded = false;
    _bannerView->Show();
}

void AppOpenAdManager::HideBannerCollap() {
    isActiveBannerCollap = false;
    // Hidden, not destroyed, so a later ShowBannerCollap can show the same view without a load.
    if (_bannerView) _bannerView->Hide();
}

void AppOpenAdManager::ResetShowBannerCollap() {
    // Destroying the view makes the call below load a fresh one. It is kept when nothing has been
    // shown yet, when a load is in flight, or when a loaded banner still waits to be shown.
    if (firstShowBanner && !isActiveCountTimeLoaded && !isBannerLoaded) DestroyBannerView();
    ShowBannerCollap();
}

void AppOpenAdManager::DestroyBannerView() {
    if (!_bannerView) return;
    _bannerView->Destroy();
    _bannerView.reset();
}

// --- backup interstitial -----------------------------------------------------------------------

void AppOpenAdManager::LoadInterstitialAd() {
    if (ConfigIdsAds::_adInterID.empty()) return;
    auto* network = Network();
    if (!network) return;
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    engine::Log::Info("Loading the interstitial ad.");
    const AdHandOver handOver(alive_);
    network->LoadInterstitialAd(
        ConfigIdsAds::_adInterID, {},
        [this, handOver](std::shared_ptr<platform::IFullScreenAd> loaded, std::optional<platform::AdError> error) {
            handOver(0, [this, loaded, error] {
                // A failure leaves the slot empty and starts no retry; the next load needs a new
                // call.
                if (error || !loaded) {
                    engine::Log::Error("interstitial ad failed to load an ad with error : " +
                                       (error ? error->message : std::string("no ad")));
                    return;
                }
                engine::Log::Info("Interstitial ad loaded with response : " + loaded->ResponseInfo());
                _interstitialAd = loaded;
                const AdHandOver again(alive_);
                platform::IFullScreenAd::Callbacks callbacks;
                callbacks.onPaid = [again](double value, const std::string& currency) {
                    again(0, [value, currency] {
                        engine::Log::Info(Format("Interstitial ad paid {0} {1}.", Number(value), currency));
                    });
                };
                callbacks.onImpression = [again] {
                    again(0, [] { engine::Log::Info("Interstitial ad recorded an impression."); });
                };
                callbacks.onClicked = [again] { again(0, [] { engine::Log::Info("Interstitial ad was clicked."); }); };
                callbacks.onOpened = [again] {
                    again(0, [] {
                        engine::Log::Info("Interstitial ad full screen content opened.");
                        AdsController::interAdShowing = true;
                    });
                };
                callbacks.onClosed = [this, again] {
                    // Loading destroys the ad whose callback this is, which is why it waits for
                    // the queue and does not run inside the callback.
                    again(0, [this] {
                        engine::Log::Info("Interstitial ad full screen content closed.");
                        LoadInterstitialAd();
                        if (AdsController* policy = Policy()) policy->CloseInterShow();
                    });
                    // The flag stays true for HAND_OVER_FRAMES after the closing, so code reading
                    // it in those frames still sees an ad showing.
                    again(HAND_OVER_FRAMES, [] { AdsController::interAdShowing = false; });
                };
                callbacks.onFailedToOpen = [this, again](const platform::AdError& failure) {
                    again(0, [this, failure] {
                        engine::Log::Error("Interstitial ad failed to open full screen content with error : " +
                                           failure.message);
                        LoadInterstitialAd();
                    });
                    again(HAND_OVER_FRAMES, [] { AdsController::interAdShowing = false; });
                };
                loaded->SetCallbacks(std::move(callbacks));
            });
        });
}

bool AppOpenAdManager::IsInterAvailableGoogle() const { return inited && _interstitialAd && _interstitialAd->CanShowAd(); }

bool AppOpenAdManager::ShowInterstitialAd() {
    if (ConfigIdsAds::_adInterID.empty()) return false;
    if (!IsInterAvailableGoogle()) {
        engine::Log::Error("Interstitial ad is not ready yet.");
        return false;
    }
    Config::showInterOnPause = false;
    engine::Log::Info("Showing interstitial ad.");
    // Returning true after this means the ad was told to show; a failure to open comes later
    // through onFailedToOpen.
    _interstitialAd->Show();
    return true;
}

// --- backup rewarded video ---------------------------------------------------------------------

void AppOpenAdManager::LoadRewardedAd() {
    // LoadAd does not start this format: its first load has to be asked for separately, and later
    // ones follow a close or a failed show.
    if (ConfigIdsAds::_adRewardID.empty()) return;
    auto* network = Network();
    if (!network) return;
    if (_rewardedAd) {
        _rewardedAd->Destroy();
        _rewardedAd.reset();
    }
    engine::Log::Info("Loading the rewarded ad.");
    const AdHandOver handOver(alive_);
    network->LoadRewardedAd(
        ConfigIdsAds::_adRewardID, {},
        [this, handOver](std::shared_ptr<platform::IFullScreenAd> loaded, std::optional<platform::AdError> error) {
            handOver(0, [this, loaded, error] {
                if (error || !loaded) {
                    engine::Log::Error("Rewarded ad failed to load an ad with error : " +
                                       (error ? error->message : std::string("no ad")));
                    return;
                }
                engine::Log::Info("Rewarded ad loaded with response : " + loaded->ResponseInfo());
                _rewardedAd = loaded;
                const AdHandOver again(alive_);
                platform::IFullScreenAd::Callbacks callbacks;
                callbacks.onPaid = [again](double value, const std::string& currency) {
                    again(0, [value, currency] {
                        engine::Log::Info(Format("Rewarded ad paid {0} {1}.", Number(value), currency));
                    });
                };
                callbacks.onImpression = [again] {
                    again(0, [] { engine::Log::Info("Rewarded ad recorded an impression."); });
                };
                callbacks.onClicked = [again] { again(0, [] { engine::Log::Info("Rewarded ad was clicked."); }); };
                callbacks.onOpened = [again] {
                    again(0, [] {
                        engine::Log::Info("Rewarded ad full screen content opened.");
                        AdsController::rewardAdShowing = true;
                    });
                };
                callbacks.onClosed = [this, again] {
                    again(0, [this] {
                        engine::Log::Info("Rewarded ad full screen content closed.");
                        LoadRewardedAd();
                    });
                    // Waits as many frames as the reward action does, so a reward reported before
                    // the closing reaches the handler first and takes it. A handler still here was
                    // not given a reward and hears false.
                    again(HAND_OVER_FRAMES, [this] {
                        if (AdsController* policy = Policy()) policy->CloseVideoRewarded();
                        if (mOnRewardedAdCompletedGoogle) {
                            // Moved out and cleared before the call, so it runs once, and a
                            // handler that starts another video can store a new one.
                            auto handler = std::move(mOnRewardedAdCompletedGoogle);
                            mOnRewardedAdCompletedGoogle = nullptr;
                            handler(false);
                        }
                        // Cleared after the handler, which therefore still sees a rewarded video
                        // as showing.
                        AdsController::rewardAdShowing = false;
                    });
                };
                callbacks.onFailedToOpen = [this, again](const platform::AdError& failure) {
                    again(0, [this, failure] {
                        engine::Log::Error("Rewarded ad failed to open full screen content with error : " +
                                           failure.message);
                        LoadRewardedAd();
                    });
                    again(HAND_OVER_FRAMES, [] { AdsController::rewardAdShowing = false; });
                };
                loaded->SetCallbacks(std::move(callbacks));
            });
        });
}

bool AppOpenAdManager::IsRewardedVideoAvailableGoogle() const { return inited && _rewardedAd && _rewardedAd->CanShowAd(); }

bool AppOpenAdManager::ShowRewardedAd(std::function<void(bool)> onCompleted, const std::string& where) {
    if (ConfigIdsAds::_adRewardID.empty()) return false;
    // Kept in a field because the reward action reads it frames later.
    strWhere = where.empty() ? "unknown" : where;
    if (!IsRewardedVideoAvailableGoogle()) {
        if (onCompleted) onCompleted(false);
        return false;
    }
    Config::showInterOnPause = false;
    const AdHandOver handOver(alive_);
    _rewardedAd->Show([this, handOver] {
        handOver(HAND_OVER_FRAMES, [this] {
            if (mOnRewardedAdCompletedGoogle) {
                auto handler = std::move(mOnRewardedAdCompletedGoogle);
                mOnRewardedAdCompletedGoogle = nullptr;
                handler(true);
            }
            if (AdsController* policy = Policy()) policy->RewardVideoComplete(strWhere);
        });
    });
    // Storing it after Show loses no reward: the reward action goes through the main-thread queue
    // and runs after this method has returned.
    mOnRewardedAdCompletedGoogle = std::move(onCompleted);
    return true;
}

}  // namespace game::ads
