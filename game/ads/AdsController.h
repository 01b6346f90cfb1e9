#pragma once
// The one long-lived component through which the game asks for ads: whether an interstitial may
// show now and the quiet time after each full-screen ad, the switch between the standard banner
// and the collapsible one, rewarded videos passed on with their handlers, and the ad start-up
// (the consent popup once, the mediation set-up, the timed start of the second network).
//
// The six requests the screens make keep one contract: no request blocks or delays the caller; a
// rewarded handler runs at most once, on the main thread, a few frames after the video ends; the
// standard and the collapsible banner are never both visible.

#include <functional>
#include <memory>
#include <string>

#include "engine/Instance.h"


namespace game::ads {

class MaxAdsController;
class PopupGDPR;

class AdsController : public engine::Instance<AdsController, engine::InstanceRule::ExactlyOne> {
public:
    static constexpr const char* INSTANCE_NAME = "AdsController";
    // Tuning values.
    static constexpr double TIME_SHOWREWARD_NOT_SHOWINTERTITIAL = 10.0;
    static constexpr double TIME_DELAY_INTER_BY_REWARD_VIDEO = 5.0;
    static constexpr double TIME_AOA_SHOWINTERTITIAL = 1.0;
    static constexpr float TIME_DELAY_RESET_COLLAPBANNER = 12.0f;
    static constexpr int32_t VALUE_CONFIG_INTER_LEVEL_SHOW = 0;
    static constexpr bool AOA_FIRST_OPEN_ACTIVE = true;
    static constexpr bool SCREEN_SHOW_BANNER = true;
    static constexpr float WAIT_FETCH_FIREBASE_SECONDS = 6.0f;
    static constexpr float FIRST_LOAD_SECONDS = 10.0f;

    /// The next interstitial time, as a moment of the device clock (seconds since 1970, UTC):
    /// an interstitial may show only when now is strictly later.
    static inline double m_TimeShowInterstitial = 0.0;
    /// A standard banner is wanted (read by the mediation wrapper when its first banner loads).
    static inline bool isCallShowBanner = true;
    static inline bool interAdShowing = false;
    static inline bool rewardAdShowing = false;
    /// A fresh process's values (a new run; also used by tests).
    static void ResetClassState();

    /// The mediation wrapper, made with this component.
    std::unique_ptr<MaxAdsController> admob;
    /// The consent popup, shown before the ad start-up until the player has answered; may be absent.
    ads::PopupGDPR* popupGDPR = nullptr;
    /// Shown when the ad start-up begins; may be absent.
    engine::Node* SplashObj = nullptr;
    /// The reminder-notification holder, shown two frames after the ad start-up begins; may be absent.
    engine::Node* objNotification = nullptr;
    engine::RoutineId waitFetchFirebase = 0;
    bool startActiveLoadAOA = false;
    bool canResetCollapBanner = true;

    AdsController();
    ~AdsController() override;

    // Requests from the screens.
    void ShowBannerAd();
    void HideBannerAd();
    /// The home screen, each time it starts: renews the collapsible banner at most once per 12 s.
    void ActiveResetBannerCollap();
    /// onCompleted(true) when an interstitial starts, (false) when one was allowed but none could
    /// show; not called when the policy refuses. Never delays the caller.
    void ShowInterAd(std::function<void(bool)> onCompleted, const std::string& where, bool isPopupBack);
    bool IsRewardedVideoAvailable(const std::string& where = "");
    /// onCompleted(true) once the reward is earned, (false) once the video closed without it.
    /// onClose is accepted and never called.
    void ShowRewardedVideo(std::function<void(bool)> onCompleted, std::function<void()> onClose,
                           const std::string& where);

    /// The interstitial gate: the level, the switch and the quiet time.
    bool IsInterAdAvailable(const std::string& where);
    void ShowBannerAdCollap();
    void HideBannerAdCollap();
    /// Begins the ad start-up; also called by both answers of the consent popup.
    void InitStart();

    // Notifications from the wrappers.
    void EndInitAds();
    void ActiveFetchFirebaseDone();
    void CloseInterShow();
    void CloseVideoRewarded();
    void CloseAOAShow();
    void RewardVideoComplete(const std::string& where);

    // Named timers offered to the wrappers (scaled game time).
    void ReloadInter(float seconds);
    void ReloadVideoReward(float seconds);
    void ActiveCountTimeResetCollapBanner();
    void ResetActiveLoadBannerCollap(float seconds);
    void CancelResetActiveLoadBannerCollap();
    void ReloadBannerCollapOnFailLoad(float seconds);
    void CancelReloadBannerCollapOnFailLoad();

    /// Now on the device clock, in seconds since 1970 (UTC) with its fraction.
    static double Now();
    /// Kept for the start-up's check that the splash cleared the wish for a standard banner.
    bool IsStandardBannerWanted() const { return isCallShowBanner; }

protected:
    void Awake() override;
    /// Shows the consent popup while no answer is stored, else starts the ads at once.
    void Start() override;
    void OnDestroy() override;
    /// Passes the return to the foreground on to the mediation wrapper's handler.
    void OnApplicationFocus(bool hasFocus) override;

private:
    engine::Routine WaitFetchFirebase();
    engine::Routine FirstLoad();
    engine::Routine ShowNotification();
};

}  // namespace game::ads
