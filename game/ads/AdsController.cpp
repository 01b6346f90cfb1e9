/*
 * Decides when ads may appear and passes requests on to two wrappers, admob and AppOpenAdManager.
 * Start either shows the consent popup or goes on to InitStart, which sets up admob and starts the
 * timed steps; the remote values or a timeout then begin the app-open load. Interstitial pacing
 * rests on one static moment, m_TimeShowInterstitial, which the Close methods set and
 * IsInterAdAvailable reads. The rest switches between the two banners and keeps named timers for
 * the wrappers.
 */
#include "AdsController.h"

#include "AppOpenAdManager.h"
#include "MaxAdsController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "game/services/Config.h"
#include "game/services/ConfigIdsAds.h"
#include "game/services/FirebaseManager.h"
#include "game/services/FirebaseRemoteConfig.h"
#include "game/ads/PopupGDPR.h"
#include "platform/IClock.h"

namespace game::ads {


using services::Config;
using services::ConfigIdsAds;
using services::FirebaseManager;

namespace {
FirebaseManager* Analytics() { return FirebaseManager::instance; }
}  // namespace

// Returns 0 when there is no engine or no clock; Awake reads the same 0 as a quiet time that was
// never set.
double AdsController::Now() {
    if (!engine::Engine::Exists()) return 0.0;
    platform::IClock* clock = engine::Engine::Get().Services().clock;
    return clock ? clock->PreciseUnixSeconds() : 0.0;
}

void AdsController::ResetClassState() {
    m_TimeShowInterstitial = Now();
    isCallShowBanner = true;
    interAdShowing = false;
    rewardAdShowing = false;
    AppOpenAdManager::ResetShared();
}

AdsController::AdsController() = default;
AdsController::~AdsController() = default;

void AdsController::Awake() {
    // Whichever controller is the instance when the remote values arrive hears of them.
    services::FirebaseRemoteConfig::Instance().SetFetchDoneHandler([] {
        if (instance) instance->ActiveFetchFirebaseDone();
    });
    // Set only while still 0, so a later controller in the same process keeps a quiet time already
    // running.
    if (m_TimeShowInterstitial == 0.0) m_TimeShowInterstitial = Now();
    admob = std::make_unique<MaxAdsController>();
    engine::Screen::SetTargetFrameRate(60);
}

void AdsController::Start() {
    engine::SettingsStore* store = engine::Engine::Get().Settings();
    // The popup comes back at every start until the player has answered it: a start that ended
    // before the answer must not run the ads without one.
    const bool answered = store && store->HasKey(ads::PopupGDPR::CONSENT_KEY);
    // KEY_SHOW_GDPR records that the popup was shown, CONSENT_KEY that it was answered. A run that
    // ended before the answer leaves 1 and no answer, so the popup shows again. Without a popup or
    // a store the ads start at once.
    if (popupGDPR && store && (store->GetInt(Config::KEY_SHOW_GDPR, 0) != 1 || !answered)) {
        store->SetInt(Config::KEY_SHOW_GDPR, 1);
        popupGDPR->GetNode().SetActive(true);
        popupGDPR->SetUp();
        return;
    }
    InitStart();
}

void AdsController::OnDestroy() {
    if (admob) admob->OnDestroy();
}

void AdsController::OnApplicationFocus(bool hasFocus) {
    if (admob) admob->OnAppStateChanged(hasFocus);
}

void AdsController::InitStart() {
    engine::Log::Info("InitStart");
    if (SplashObj) SplashObj->SetActive(true);
    admob->Setup();
    // A second InitStart would otherwise leave two timeouts running.
    if (waitFetchFirebase) StopRoutine(waitFetchFirebase);
    waitFetchFirebase = StartRoutine(WaitFetchFirebase());
    m_TimeShowInterstitial = Now();
    StartRoutine(FirstLoad());
    StartRoutine(ShowNotification());
}

engine::Routine AdsController::WaitFetchFirebase() {
    admob->FirstLoadAdsMax();
    // Caps the wait for the remote values: if they have not come after 6 seconds, the app-open
    // load starts without them.
    co_await engine::WaitSeconds{WAIT_FETCH_FIREBASE_SECONDS};
    ActiveFetchFirebaseDone();
}

engine::Routine AdsController::FirstLoad() {
    co_await engine::WaitSeconds{FIRST_LOAD_SECONDS};
    // From here on an app-open ad that arrives is kept and not shown by itself; one loaded at
    // second 11 waits for a later show call.
    AppOpenAdManager::Instance().showFirstOpen = true;
    // OnAppOpenLoaded sets this flag, so an ad that came in time skips the fallback.
    if (!Config::FIRST_LOAD_ADS_DONE) {
        Config::FIRST_LOAD_ADS_DONE = true;
        admob->LoadAgainWhenAOAFail();
    }
}

engine::Routine AdsController::ShowNotification() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (objNotification) objNotification->SetActive(true);
}

void AdsController::ActiveFetchFirebaseDone() {
    // Reached from the fetch handler and from the timeout, possibly both; the flag lets
    // StartLoadAOA run once.
    if (!startActiveLoadAOA) {
        startActiveLoadAOA = true;
        admob->StartLoadAOA();
    }
    if (waitFetchFirebase) {
        // The field is cleared before the stop, because the routine being stopped may be the very
        // one that made this call.
        const engine::RoutineId running = waitFetchFirebase;
        waitFetchFirebase = 0;
        StopRoutine(running);
    }
}

void AdsController::EndInitAds() {
    if (ConfigIdsAds::_adUnitId.empty()) admob->Request_Banner2();
}

bool AdsController::IsInterAdAvailable(const std::string& /*where*/) {
    if (Config::currLevel < VALUE_CONFIG_INTER_LEVEL_SHOW) return false;
    if (!Config::ACTIVE_INTER_ADS) return false;
    // Strictly later: a mark of 110 refuses at 110.0 and passes at 110.1.
    return Now() > m_TimeShowInterstitial;
}

void AdsController::ShowInterAd(std::function<void(bool)> onCompleted, const std::string& where, bool isPopupBack) {
    engine::Log::Info("ShowInterAds");
    if (isPopupBack && !Config::ENABLE_INTER_BACK_POPUP) return;
    if (!IsInterAdAvailable(where)) return;
    if (auto* analytics = Analytics()) analytics->LogCallShowInter();
    if (!admob->IsInterAvailable()) return;
    if (!admob->ShowInter(std::move(onCompleted), where)) return;
    // Ten seconds from the start of the ad; CloseInterShow counts them anew from its end.
    m_TimeShowInterstitial = Now() + TIME_SHOWREWARD_NOT_SHOWINTERTITIAL;
    if (auto* analytics = Analytics()) analytics->LogShowInter(where, Config::currLevel);
}

void AdsController::CloseInterShow() { m_TimeShowInterstitial = Now() + TIME_SHOWREWARD_NOT_SHOWINTERTITIAL; }

void AdsController::CloseVideoRewarded() {
    const double candidate = Now() + TIME_DELAY_INTER_BY_REWARD_VIDEO;
    // Moves the mark forward only. With the mark at 110, a close at 103 gives 108 and changes
    // nothing; a close at 107 gives 112 and replaces it.
    if (candidate > m_TimeShowInterstitial) m_TimeShowInterstitial = candidate;
}

void AdsController::CloseAOAShow() {
    const double candidate = Now() + TIME_AOA_SHOWINTERTITIAL;
    // A longer quiet time already set, such as the 10 seconds after an interstitial, outlasts this
    // one.
    if (candidate > m_TimeShowInterstitial) m_TimeShowInterstitial = candidate;
}

void AdsController::RewardVideoComplete(const std::string& where) {
    if (auto* analytics = Analytics()) analytics->LogRewarded(where, Config::currLevel);
}

bool AdsController::IsRewardedVideoAvailable(const std::string& where) { return admob->IsRewardedVideoAvailable(where); }

void AdsController::ShowRewardedVideo(std::function<void(bool)> onCompleted, std::function<void()> /*onClose*/,
                                      const std::string& where) {
    if (admob->ShowRewardedVideo(std::move(onCompleted), where)) {
        if (auto* analytics = Analytics()) analytics->LogShowReward(where, Config::currLevel);
    }
    if (auto* analytics = Analytics()) analytics->LogCallShowVR();
}

void AdsController::ShowBannerAd() {
    isCallShowBanner = true;
    if (!SCREEN_SHOW_BANNER) {
        admob->HideBannerAd();
        return;
    }
    admob->ShowBannerAd();
    HideBannerAdCollap();
}

void AdsController::HideBannerAd() {
    isCallShowBanner = false;
    admob->HideBannerAd();
}

void AdsController::ShowBannerAdCollap() {
    if (!SCREEN_SHOW_BANNER) {
        AppOpenAdManager::Instance().HideBannerCollap();
        return;
    }
    AppOpenAdManager::Instance().ShowBannerCollap();
    HideBannerAd();
}

void AdsController::HideBannerAdCollap() { AppOpenAdManager::Instance().HideBannerCollap(); }

void AdsController::ActiveResetBannerCollap() {
    // After a renewal at second 0, a visit at 8 only shows the present banner, and one at 13
    // renews it.
    if (!canResetCollapBanner) {
        ShowBannerAdCollap();
        return;
    }
    AppOpenAdManager::Instance().ResetShowBannerCollap();
    HideBannerAd();
    ActiveCountTimeResetCollapBanner();
}

void AdsController::ReloadInter(float seconds) {
    Invoke("LoadInterstitial", seconds, [this] { admob->LoadInterstitial(); });
}

void AdsController::ReloadVideoReward(float seconds) {
    Invoke("LoadRewardedAd", seconds, [this] { admob->LoadRewardedAd(); });
}

void AdsController::ActiveCountTimeResetCollapBanner() {
    canResetCollapBanner = false;
    // A restart drops the running timer: calls at 0 and 5 allow the next renewal at 17, not at 12.
    CancelInvoke("LoadTimeResetCollapBannerDone");
    Invoke("LoadTimeResetCollapBannerDone", TIME_DELAY_RESET_COLLAPBANNER, [this] { canResetCollapBanner = true; });
}

void AdsController::ResetActiveLoadBannerCollap(float seconds) {
    CancelInvoke("ReloadBannerCollapFail");
    // Time limit for a banner load: LoadBannerAd starts it and either answer cancels it, so it
    // fires when no answer has come.
    Invoke("ResetActiveLoadBannerCollapActive", seconds, [] { AppOpenAdManager::Instance().ResetActiveLoadBannerCollap(); });
}

void AdsController::CancelResetActiveLoadBannerCollap() { CancelInvoke("ResetActiveLoadBannerCollapActive"); }

void AdsController::ReloadBannerCollapOnFailLoad(float seconds) {
    // Keeps one retry pending at most, however many failures ask for it.
    CancelInvoke("ReloadBannerCollapFail");
    Invoke("ReloadBannerCollapFail", seconds, [] { AppOpenAdManager::Instance().LoadBannerAd(); });
}

void AdsController::CancelReloadBannerCollapOnFailLoad() { CancelInvoke("ReloadBannerCollapFail"); }

}  // namespace game::ads
