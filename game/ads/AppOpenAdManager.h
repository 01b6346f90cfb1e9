#pragma once
// The wrapper of the second ad network: the app-open ad (shown by itself on the first open and on
// returns to the foreground), the collapsible banner of the home screen, and the backup
// interstitial and rewarded video used when the mediation service has none ready. One shared
// instance for the run; the banner's flags are class-level.
//
// Every callback of the network is handed to the main thread before it touches anything.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class IFullScreenAd;
class IBannerView;
}  // namespace platform

namespace game::ads {

class AppOpenAdManager {
public:
    static constexpr double AD_MAX_AGE_SECONDS = 4.0 * 3600.0;
    static constexpr int MAX_TIER = 3;
    static constexpr float BANNER_GUARD_SECONDS = 6.0f;
    static constexpr float BANNER_RETRY_SECONDS = 5.0f;
    static constexpr double UNWANTED_BANNER_SECONDS = 1.0;
    static constexpr double FIRST_BANNER_DELAY_SECONDS = 2.0;
    static constexpr int HAND_OVER_FRAMES = 2;

    /// The shared instance, made on first use.
    static AppOpenAdManager& Instance();
    /// A fresh process's state: a new instance and the class-level values at their start.
    static void ResetShared();

    // Class-level values.
    static inline bool inited = false;
    static inline bool ConfigOpenApp = true;
    static inline std::shared_ptr<platform::IBannerView> _bannerView;
    static inline bool isActiveCountTimeLoaded = false;
    static inline bool isActiveBannerCollap = false;
    static inline bool firstShowBanner = false;
    static inline bool isBannerLoaded = false;

    std::shared_ptr<platform::IFullScreenAd> ad;
    /// When ad finished loading: seconds since 1970, UTC.
    double loadTime = 0.0;
    bool isShowingAd = false;
    bool showFirstOpen = false;
    int32_t tierIndex = 1;
    std::shared_ptr<platform::IFullScreenAd> _interstitialAd;
    std::shared_ptr<platform::IFullScreenAd> _rewardedAd;
    std::function<void(bool)> mOnRewardedAdCompletedGoogle;
    std::string strWhere = "unknown";

    void InitActive() { inited = true; }
    void LoadAd();
    void LoadAOA();
    bool IsAdAvailable() const;
    void ShowAdIfAvailable();

    void LoadBannerAd();
    void ShowBannerCollap();
    void HideBannerCollap();
    void ResetShowBannerCollap();
    void ResetActiveLoadBannerCollap() { isActiveCountTimeLoaded = false; }
    void DestroyBannerView();

    void LoadInterstitialAd();
    bool IsInterAvailableGoogle() const;
    bool ShowInterstitialAd();

    void LoadRewardPre() { LoadRewardedAd(); }
    void LoadRewardedAd();
    bool IsRewardedVideoAvailableGoogle() const;
    bool ShowRewardedAd(std::function<void(bool)> onCompleted, const std::string& where);

    /// The mediation wrapper stops listening to the foreground: nothing to do here.
    void OnDestroy() {}

    /// A fresh identifier in the 36-character text form (8-4-4-4-12 hexadecimal digits, version 4).
    static std::string NewRequestId();

private:
    void OnAppOpenLoaded(std::shared_ptr<platform::IFullScreenAd> loaded);
    void OnBannerLoaded();
    void OnBannerLoadFailed();
    void RegisterAppOpenCallbacks();

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game::ads
