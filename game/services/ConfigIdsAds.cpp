#include "ConfigIdsAds.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/IResources.h"

namespace game::services {
namespace {

/// A host name with an optional port: letters, digits, dots and hyphens, then ":digits".
bool IsPlainHost(const std::string& host) {
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.front() == ':') return false;
    const size_t colon = host.find(':');
    const std::string name = host.substr(0, colon);
    const bool nameOk = std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '.' || c == '-';
    });
    if (!nameOk || name.empty()) return false;
    if (colon == std::string::npos) return true;
    const std::string port = host.substr(colon + 1);
    return !port.empty() && port.size() <= 5 &&
           std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

bool ConfigIdsAds::Load(platform::IResources& resources) {
    const auto text = resources.LoadText("deployment");
    if (!text) {
        engine::Log::Error("Deployment settings not found: ads run without unit identifiers");
        return false;
    }
    try {
        const auto json = nlohmann::json::parse(*text);
        const auto& ads = json.at("ads");
        auto read = [&](const nlohmann::json& section, const char* key, std::string& out) {
            if (section.contains(key) && section[key].is_string()) out = section[key].get<std::string>();
        };
        read(ads, "MaxSdkKey", MaxSdkKey);
        read(ads, "InterstitialAdUnitId", InterstitialAdUnitId);
        read(ads, "RewardedAdUnitId", RewardedAdUnitId);
        read(ads, "BannerAdUnitId", BannerAdUnitId);
        read(ads, "MRecAdUnitId", MRecAdUnitId);
        read(ads, "InterstitialAdUnitIdSecond", InterstitialAdUnitIdSecond);
        read(ads, "RewardedAdUnitIdSecond", RewardedAdUnitIdSecond);
        read(ads, "BannerAdUnitIdSecond", BannerAdUnitIdSecond);
        read(ads, "ID_TIER_1", ID_TIER_1);
        read(ads, "_adUnitId", _adUnitId);
        read(ads, "_adInterID", _adInterID);
        read(ads, "_adRewardID", _adRewardID);
        if (json.contains("store")) read(json["store"], "packageId", packageId);
        if (json.contains("site")) read(json["site"], "makerSite", makerSite);
        if (json.contains("network")) {
            read(json["network"], "networkCheckUrl", networkCheckUrl);
            read(json["network"], "translateEndpoint", translateEndpoint);
        }
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Deployment settings could not be read: ") + error.what());
        return false;
    }
}

std::string ConfigIdsAds::MakerSitePage(const std::string& path) {
    static constexpr std::string_view SCHEME = "https://";
    std::string site = makerSite;
    if (!site.empty() && site.back() == '/') site.pop_back();
    if (site.size() <= SCHEME.size() || site.compare(0, SCHEME.size(), SCHEME) != 0 ||
        !IsPlainHost(site.substr(SCHEME.size()))) {
        engine::Log::Error("The maker's site is not a plain https address: '" + makerSite + "'");
        return "";
    }
    return site + path;
}

}  // namespace game::services
