#include "ConfigIdsAds.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/IResources.h"

namespace game::services {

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

}  // namespace game::services
