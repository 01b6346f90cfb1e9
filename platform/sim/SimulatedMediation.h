/*
 * State is kept per ad unit in two maps: banners_ holds what the game asked of a banner and how
 * far it has loaded, and ready_ tells which full-screen ads can be shown. The interstitial and
 * rewarded methods share the private Load and Show, which pick their listener by format, while
 * banners follow their own path through TryBannerLoad. Banners and Initialized expose the state
 * for reading.
 */
#pragma once
// The mediation service without an SDK: interstitials and rewarded videos per unit, banners that
// load by themselves once created, listeners per ad kind.

#include "SimulatedAdService.h"

namespace platform::sim {

class SimulatedMediation final : public SimulatedAdService, public IMediationService {
public:
    SimulatedMediation(std::string networkName, AdSimulationSettings settings, uint64_t seed);

    void SetSdkKey(const std::string& sdkKey) override;
    void Initialize(std::function<void()> onInitialized) override;
    void SetCreativeDebuggerEnabled(bool enabled) override;
    void SetBannerListener(MediationBannerListener listener) override;
    void SetInterstitialListener(MediationAdListener listener) override;
    void SetRewardedListener(MediationAdListener listener) override;
    void CreateBanner(const std::string& unit, AdPosition position) override;
    void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
    void SetBannerPlacement(const std::string& unit, const std::string& placement) override;
    void SetBannerBackgroundColor(const std::string& unit, Color color) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) const override;
    void ShowInterstitial(const std::string& unit, const std::string& placement) override;
    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) const override;
    void ShowRewardedAd(const std::string& unit, const std::string& placement) override;

    std::vector<BannerState> VisibleBanners() const override;

    // An entry comes into being with the first call that names its unit, which may be a setter
    // rather than CreateBanner, so the defaults must describe a banner that has not been created.
    struct Banner {
        AdPosition position = AdPosition::BottomCenter;
        bool loaded = false;
        bool shown = false;
        // Counts the creations of this unit; a queued load attempt carries the value it started
        // with and gives up when the two differ.
        int generation = 0;
        std::map<std::string, std::string> extras;
        std::string placement;
        Color background;
    };
    const std::map<std::string, Banner>& Banners() const { return banners_; }
    bool Initialized() const { return initialized_; }

protected:
    bool IsMediation() const override { return true; }

private:
    void Load(AdFormat format, const std::string& unit);
    void TryBannerLoad(const std::string& unit, int generation);
    void Show(AdFormat format, const std::string& unit, const std::string& placement);
    // Anything but Rewarded gets the interstitial listener, so this must not be used for banners,
    // which have banner_. It returns a reference, so callers see the listener as it is at that
    // moment.
    MediationAdListener& ListenerOf(AdFormat format) { return format == AdFormat::Rewarded ? rewarded_ : interstitial_; }
    AdInfo Info(const std::string& unit, const std::string& placement = "") const;

    bool initialized_ = false;
    MediationBannerListener banner_;
    MediationAdListener interstitial_;
    MediationAdListener rewarded_;
    std::map<std::string, Banner> banners_;
    // A missing key means the same as false. The format is part of the key, so an interstitial and
    // a rewarded ad may share a unit name without mixing up their states.
    std::map<std::pair<AdFormat, std::string>, bool> ready_;
};

}  // namespace platform::sim
