#include "AdsController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "game/services/Config.h"
#include "game/services/ConfigIdsAds.h"
#include "game/services/FirebaseManager.h"
#include "game/shell/PopupGDPR.h"
#include "platform/IAdService.h"

namespace game::ads {

AdsController* AdsController::instance = nullptr;

using platform::AdFormat;
using services::Config;
using services::ConfigIdsAds;
using services::FirebaseManager;

void AdsController::Awake() {
    if (instance && instance != this) engine::Log::Error("A second AdsController was created; exactly one must exist");
    instance = this;
    engine::Screen::SetTargetFrameRate(60);
    // The first requests wait for the ad start-up (InitStart), which waits for the consent answer.
    if (auto* mediation = Mediation()) mediation->Initialize(ConfigIdsAds::MaxSdkKey, {});
    if (auto* second = Second()) second->Initialize("", {});
}

void AdsController::Start() {
    engine::SettingsStore* store = engine::Engine::Get().Settings();
    if (popupGDPR && store && store->GetInt(Config::KEY_SHOW_GDPR, 0) != 1) {
        // Not flushed here: the answer flushes, and so does the next loss of focus.
        store->SetInt(Config::KEY_SHOW_GDPR, 1);
        popupGDPR->GetNode().SetActive(true);
        popupGDPR->SetUp();
        return;
    }
    InitStart();
}

void AdsController::InitStart() {
    engine::Log::Info("InitStart");
    LoadInterstitial();
    LoadRewarded();
}

void AdsController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

platform::IAdService* AdsController::Mediation() const {
    return engine::Engine::Exists() ? engine::Engine::Get().Services().ads : nullptr;
}

platform::IAdService* AdsController::Second() const {
    return engine::Engine::Exists() ? engine::Engine::Get().Services().secondAds : nullptr;
}

void AdsController::HandOver(std::function<void()> action) {
    engine::Weak<engine::Component> self(this);
    engine::Engine::Get().Queue().PostAfterFrames(
        [self, action = std::move(action)] {
            if (self) action();
        },
        CALLBACK_DELAY_FRAMES);
}

void AdsController::LoadInterstitial() {
    auto* mediation = Mediation();
    if (!mediation || loadingInterstitial_ || mediation->IsReady(AdFormat::Interstitial, ConfigIdsAds::InterstitialAdUnitId)) {
        return;
    }
    loadingInterstitial_ = true;
    mediation->Load(AdFormat::Interstitial, ConfigIdsAds::InterstitialAdUnitId, [this](bool loaded) {
        HandOver([this, loaded] {
            loadingInterstitial_ = false;
            if (loaded && FirebaseManager::instance) FirebaseManager::instance->LogInterSuccLoaded();
        });
    });
}

void AdsController::LoadRewarded() {
    auto* mediation = Mediation();
    if (!mediation || loadingRewarded_ || mediation->IsReady(AdFormat::Rewarded, ConfigIdsAds::RewardedAdUnitId)) return;
    loadingRewarded_ = true;
    mediation->Load(AdFormat::Rewarded, ConfigIdsAds::RewardedAdUnitId, [this](bool loaded) {
        HandOver([this, loaded] {
            loadingRewarded_ = false;
            if (loaded && FirebaseManager::instance) FirebaseManager::instance->LogVRSuccLoaded();
        });
    });
}

void AdsController::ShowBannerAd() {
    bannerWanted_ = true;
    if (auto* second = Second()) second->HideBanner(AdFormat::CollapsibleBanner);
    if (auto* mediation = Mediation()) mediation->ShowBanner(AdFormat::Banner, ConfigIdsAds::BannerAdUnitId);
}

void AdsController::HideBannerAd() {
    bannerWanted_ = false;
    if (auto* mediation = Mediation()) mediation->HideBanner(AdFormat::Banner);
}

void AdsController::ActiveResetBannerCollap() {
    bannerWanted_ = false;
    if (auto* mediation = Mediation()) mediation->HideBanner(AdFormat::Banner);
    if (auto* second = Second()) second->ShowBanner(AdFormat::CollapsibleBanner, ConfigIdsAds::_adUnitId);
}

void AdsController::ShowInterAd(std::function<void(bool)> onCompleted, const std::string& where, bool isPopupBack) {
    if (!Config::ACTIVE_INTER_ADS || (isPopupBack && !Config::ENABLE_INTER_BACK_POPUP)) return;
    if (FirebaseManager::instance) FirebaseManager::instance->LogCallShowInter();
    auto* mediation = Mediation();
    if (!mediation || !mediation->IsReady(AdFormat::Interstitial, ConfigIdsAds::InterstitialAdUnitId)) {
        LoadInterstitial();
        if (onCompleted) HandOver([onCompleted] { onCompleted(false); });
        return;
    }
    Config::showInterOnPause = false;
    platform::AdShowCallbacks callbacks;
    callbacks.onShown = [this, onCompleted, where] {
        HandOver([onCompleted, where] {
            if (FirebaseManager::instance) FirebaseManager::instance->LogShowInter(where, Config::currLevel);
            if (onCompleted) onCompleted(true);
        });
    };
    callbacks.onClosed = [this](bool) {
        HandOver([this] {
            if (FirebaseManager::instance) FirebaseManager::instance->LogInterDisplayed();
            LoadInterstitial();
        });
    };
    callbacks.onFailed = [this, onCompleted] {
        HandOver([this, onCompleted] {
            LoadInterstitial();
            if (onCompleted) onCompleted(false);
        });
    };
    mediation->Show(AdFormat::Interstitial, ConfigIdsAds::InterstitialAdUnitId, where, std::move(callbacks));
}

bool AdsController::IsRewardedVideoAvailable(const std::string& /*where*/) {
    auto* mediation = Mediation();
    const bool ready = mediation && mediation->IsReady(AdFormat::Rewarded, ConfigIdsAds::RewardedAdUnitId);
    if (!ready) LoadRewarded();
    return ready;
}

void AdsController::ShowRewardedVideo(std::function<void(bool)> onCompleted, std::function<void()> /*onClose*/,
                                      const std::string& where) {
    auto* mediation = Mediation();
    if (FirebaseManager::instance) FirebaseManager::instance->LogCallShowVR();
    if (!mediation || !mediation->IsReady(AdFormat::Rewarded, ConfigIdsAds::RewardedAdUnitId)) {
        LoadRewarded();
        return;
    }
    Config::showInterOnPause = false;
    // One showing answers its handler once, whatever the service reports after that.
    auto answered = std::make_shared<bool>(false);
    auto answer = [this, onCompleted, answered, where](bool rewarded) {
        HandOver([onCompleted, answered, where, rewarded] {
            if (*answered) return;
            *answered = true;
            if (rewarded && FirebaseManager::instance) FirebaseManager::instance->LogRewarded(where, Config::currLevel);
            if (onCompleted) onCompleted(rewarded);
        });
    };
    platform::AdShowCallbacks callbacks;
    callbacks.onShown = [where] {
        if (FirebaseManager::instance) FirebaseManager::instance->LogShowReward(where, Config::currLevel);
    };
    callbacks.onClosed = [this, answer](bool rewarded) {
        answer(rewarded);
        HandOver([this] {
            if (FirebaseManager::instance) FirebaseManager::instance->LogVRDisplayed();
            LoadRewarded();
        });
    };
    callbacks.onFailed = [this, answer] {
        answer(false);
        HandOver([this] { LoadRewarded(); });
    };
    mediation->Show(AdFormat::Rewarded, ConfigIdsAds::RewardedAdUnitId, where, std::move(callbacks));
}

void AdsController::ActiveFetchFirebaseDone() {}

}  // namespace game::ads
