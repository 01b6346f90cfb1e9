#pragma once
// The second ad network without an SDK: app-open ads, interstitials and rewarded videos as loaded
// ad objects, banner views with request extras (a "collapsible" request opens expanded), and its
// consent service.

#include "SimulatedAdService.h"

namespace platform::sim {

class SimulatedSecondNetwork final : public SimulatedAdService, public ISecondAdNetwork, public IAdConsent {
public:
    SimulatedSecondNetwork(std::string networkName, AdSimulationSettings settings, uint64_t seed);
    ~SimulatedSecondNetwork() override;

    void Initialize(std::function<void()> onInitialized) override;
    void LoadAppOpenAd(const std::string& unit, const AdRequest& request, FullScreenAdLoaded onLoaded) override;
    void LoadInterstitialAd(const std::string& unit, const AdRequest& request, FullScreenAdLoaded onLoaded) override;
    void LoadRewardedAd(const std::string& unit, const AdRequest& request, FullScreenAdLoaded onLoaded) override;
    std::shared_ptr<IBannerView> CreateBannerView(const std::string& unit, AdSize size, AdPosition position) override;

    void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent,
                                  std::function<void(std::optional<AdError>)> onDone) override;
    void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<AdError>)> onDismissed) override;
    bool CanRequestAds() const override;

    std::vector<BannerState> VisibleBanners() const override;
    void CollapseBanner() override;

    /// Every banner request made, in order.
    std::vector<AdRequest> bannerRequests;
    int LiveBannerViews() const;
    bool Initialized() const { return initialized_; }

protected:
    bool IsMediation() const override { return false; }

private:
    class Ad;
    class View;
    void Load(AdFormat format, const std::string& unit, FullScreenAdLoaded onLoaded);
    void ShowAd(const std::shared_ptr<Ad>& ad, std::function<void()> onReward);
    void LoadBanner(const std::shared_ptr<View>& view, const AdRequest& request);

    bool initialized_ = false;
    /// Ad objects the game still holds may outlive the network; they check this before using it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<std::weak_ptr<View>> views_;
};

}  // namespace platform::sim
