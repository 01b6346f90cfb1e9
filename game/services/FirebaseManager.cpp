#include "FirebaseManager.h"

#include "Config.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace game::services {


void FirebaseManager::InitializeFirebase() {
    engine::Log::Info("Enabling data collection.");
    firebaseInitialized = true;
    FirebaseRemoteConfig::Instance().InitializeFirebase();
    Config::CheckNewDay();
    Config::CheckRetent();
}

// The hooks are the places an analytics service would be fed; this build records nothing.
void FirebaseManager::LogLevelStart(int32_t) {}
void FirebaseManager::LogCallShowInter() {}
void FirebaseManager::LogShowInter(const std::string&, int32_t) {}
void FirebaseManager::LogShowReward(const std::string&, int32_t) {}
void FirebaseManager::LogCallShowVR() {}
void FirebaseManager::LogRewarded(const std::string&, int32_t) {}
void FirebaseManager::LogInterSuccLoaded() {}
void FirebaseManager::LogVRSuccLoaded() {}
void FirebaseManager::LogInterDisplayed() {}
void FirebaseManager::LogVRDisplayed() {}
void FirebaseManager::LogValueAds(const std::string&, const std::string&, const std::string&, const std::string&, double,
                                  const std::string&) {}
void FirebaseManager::SetUserPropertyRetent(int32_t, int32_t) {}
void FirebaseManager::SetUserPropertyDayActive(int32_t) {}

}  // namespace game::services
