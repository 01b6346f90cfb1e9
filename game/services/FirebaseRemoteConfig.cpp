#include "FirebaseRemoteConfig.h"


namespace game::services {

FirebaseRemoteConfig& FirebaseRemoteConfig::Instance() {
    static FirebaseRemoteConfig instance;
    return instance;
}

void FirebaseRemoteConfig::InitializeFirebase() {
    defaults_ = {
        {KEY_REMOTE_ACTIVE_INTER_ADS, true},
        {KEY_REMOTE_GMA_FLAG_GDPR, false},
        {KEY_REMOTE_LEVEL_SHOW_RATE, 0},
        {KEY_REMOTE_INTER_LEVEL_SHOW, 0},
        {KEY_REMOTE_INTER_TIME_DELAY_INTER, 10},
        {KEY_REMOTE_TIME_RESET_COLLAPBANNER, 12},
        {KEY_REMOTE_REWARD_VIDEO_TIME_DELAY_INTER, 1},
        {KEY_REMOTE_AOA_TIME_DELAY_INTER, 1},
        {KEY_REMOTE_INTER_AUTO_INGAME, 29},
        {KEY_REMOTE_ENABLE_INTER_BACK_POPUP, false},
        {KEY_REMOTE_AOA_FIRST_OPEN_ACTIVE, true},
        {KEY_REMOTE_AOA_RESUME_ACTIVE, true},
        {KEY_REMOTE_CHECK_CONNECTNETWORK_ACTIVE, true},
    };
}

void FirebaseRemoteConfig::ChangeConfigByFetch() {
    if (fetchDone_) fetchDone_();
}

}  // namespace game::services
