#pragma once
// The ad services' identifiers and banner positions: deployment settings read at start from
// config/deployment.json, never literals in code.

#include <string>

namespace platform {
class IResources;
}

namespace game::services {

enum class BannerPosition { TopCenter, BottomCenter };

class ConfigIdsAds {
public:
    static inline std::string MaxSdkKey;
    static inline std::string InterstitialAdUnitId;
    static inline std::string RewardedAdUnitId;
    static inline std::string BannerAdUnitId;
    static inline std::string MRecAdUnitId;
    static inline std::string InterstitialAdUnitIdSecond;
    static inline std::string RewardedAdUnitIdSecond;
    static inline std::string BannerAdUnitIdSecond;
    static inline std::string ID_TIER_1;
    static inline std::string _adUnitId;
    static inline std::string _adInterID;
    static inline std::string _adRewardID;
    static inline BannerPosition bannerPosition = BannerPosition::BottomCenter;
    static inline BannerPosition adViewPositionMrec = BannerPosition::TopCenter;
    /// The store's identifier of the app ("market://details?id=" + this).
    static inline std::string packageId;
    /// The maker's web site, the base of the terms and privacy addresses.
    static inline std::string makerSite;
    /// The page the reachability test fetches (a reliable public https page).
    static inline std::string networkCheckUrl;
    /// Scheme and host of the on-line translation service ("https://host").
    static inline std::string translateEndpoint;

    /// Reads the "deployment" settings; false (logged) when they are missing or malformed.
    static bool Load(platform::IResources& resources);

    /// Pages of the maker's site.
    static constexpr const char* TERMS_PATH = "/termservice.txt";
    static constexpr const char* PRIVACY_PATH = "/privacy.txt";
    /// The maker's site with path appended, or "" (with an error line) when the site is not a plain
    /// https address.
    static std::string MakerSitePage(const std::string& path);
};

}  // namespace game::services
