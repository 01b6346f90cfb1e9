#pragma once
// The remote-configuration keys with their defaults. No remote service is contacted and no value is
// applied: the values in force are Config's and the ad policy's own.

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace game::services {

class FirebaseRemoteConfig {
public:
    using Value = std::variant<bool, int>;

    static constexpr const char* KEY_REMOTE_ACTIVE_INTER_ADS = "cf_active_inter_ad";
    static constexpr const char* KEY_REMOTE_GMA_FLAG_GDPR = "cf_gma_flag_gdpr";
    static constexpr const char* KEY_REMOTE_LEVEL_SHOW_RATE = "cf_level_show_rate";
    static constexpr const char* KEY_REMOTE_INTER_LEVEL_SHOW = "cf_inter_level_show";
    static constexpr const char* KEY_REMOTE_INTER_TIME_DELAY_INTER = "cf_inter_time_delay_inter";
    static constexpr const char* KEY_REMOTE_TIME_RESET_COLLAPBANNER = "cf_time_reset_collapbanner";
    static constexpr const char* KEY_REMOTE_REWARD_VIDEO_TIME_DELAY_INTER = "cf_reward_video_time_delay_inter";
    static constexpr const char* KEY_REMOTE_AOA_TIME_DELAY_INTER = "cf_aoa_time_delay_inter";
    static constexpr const char* KEY_REMOTE_INTER_AUTO_INGAME = "cf_inter_time_auto_ingame";
    static constexpr const char* KEY_REMOTE_ENABLE_INTER_BACK_POPUP = "cf_enable_inter_back_popup";
    static constexpr const char* KEY_REMOTE_AOA_FIRST_OPEN_ACTIVE = "cf_enable_aoa_first_open_active";
    static constexpr const char* KEY_REMOTE_AOA_RESUME_ACTIVE = "cf_enable_aoa_resume_active";
    static constexpr const char* KEY_REMOTE_CHECK_CONNECTNETWORK_ACTIVE = "cf_enable_connectnetwork_active";

    /// The shared instance, made when first asked for.
    static FirebaseRemoteConfig& Instance();
    /// Builds the map of the thirteen defaults (and does nothing further with it).
    void InitializeFirebase();
    /// Tells the ad start-up that remote values are ready. Nothing calls it.
    void ChangeConfigByFetch();
    /// What ChangeConfigByFetch tells: the ad start-up sets it, so the flags need not know the ads.
    void SetFetchDoneHandler(std::function<void()> handler) { fetchDone_ = std::move(handler); }

    const std::map<std::string, Value>& Defaults() const { return defaults_; }

private:
    std::map<std::string, Value> defaults_;
    std::function<void()> fetchDone_;
};

}  // namespace game::services
