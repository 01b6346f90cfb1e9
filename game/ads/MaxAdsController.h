#pragma once
// The wrapper of the mediation service, the main source of ads: set-up, the standard banner,
// interstitial and rewarded-video loads with growing retry delays, showing on request, and the
// service's callbacks turned into the policy's flags, timers and completion handlers. Falls back to
// the second network (AppOpenAdManager) when nothing is ready, starts that network, and owns the
// handler that runs when the app returns to the foreground.
//
// Every callback of the service is handed to the main thread before it touches anything.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace game::ads {

class AdHandOver;
class AppStateNotifier;

class MaxAdsController {
public:
    static constexpr int HAND_OVER_FRAMES = 2;
    static constexpr int REWARD_CLOSE_FRAMES = 4;
    static constexpr int MAX_RETRY_EXPONENT = 6;

    MaxAdsController();
    ~MaxAdsController();

    int32_t interstitialRetryAttempt = 0;
    int32_t rewardedRetryAttempt = 0;
    bool isFirstLoad = true;
    bool isMRecAdActive = true;
    bool isActiveMRec = false;
    float timescaleCache = 1.0f;
    std::function<void(bool)> mOnRewardedAdCompleted;
    std::string strWhere = "unknown";

    /// Seconds before the next load after failures failures in a row: 2^min(6, n).
    static double RetryDelaySeconds(int32_t failures);

    void Setup();
    void FirstLoadAdsMax();
    void LoadAgainWhenAOAFail();
    void LoadInterstitial();
    void LoadRewardedAd();
    bool IsInterAvailable();
    bool ShowInter(std::function<void(bool)> onCompleted, const std::string& placement);
    bool IsRewardedVideoAvailable(const std::string& where);
    bool ShowRewardedVideo(std::function<void(bool)> onCompleted, const std::string& where);
    void ShowBannerAd();
    void HideBannerAd();
    void Request_Banner2();
    void StartLoadAOA();
    void OnDestroy();

    /// The foreground handler (registered once the second network is initialised).
    void OnAppStateChanged(bool foreground);
    bool ListensToAppState() const { return listensToAppState_; }

private:
    void OnMediationInitialized();
    void InitializeBannerAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void CreateStandardBanner();
    void InitSecondNetwork();
    void OnSecondNetworkInitialized();
    void RestoreTimeScale();
    void OnAdRevenuePaid(const std::string& format, const std::string& unit, const std::string& network,
                         const std::string& placement, double revenue);

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::unique_ptr<AdHandOver> handOver_;
    bool listensToAppState_ = false;
};

}  // namespace game::ads
