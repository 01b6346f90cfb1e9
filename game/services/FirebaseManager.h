#pragma once
// The analytics logger: hooks with fixed names and parameters that record nothing, and the
// initialisation that builds the remote defaults and runs the day checks.

#include <cstdint>
#include <string>

#include "FirebaseRemoteConfig.h"
#include "engine/Instance.h"

namespace game::services {

class FirebaseManager : public engine::Instance<FirebaseManager, engine::InstanceRule::FirstStays> {
public:
    bool firebaseInitialized = false;

    FirebaseRemoteConfig& remoteConfig() const { return FirebaseRemoteConfig::Instance(); }
    void InitializeFirebase();

    void LogLevelStart(int32_t level);
    void LogCallShowInter();
    void LogShowInter(const std::string& where, int32_t curentLevel);
    void LogShowReward(const std::string& where, int32_t curentLevel);
    void LogCallShowVR();
    void LogRewarded(const std::string& where, int32_t curentLevel);
    void LogInterSuccLoaded();
    void LogVRSuccLoaded();
    void LogInterDisplayed();
    void LogVRDisplayed();
    void LogValueAds(const std::string& adPlatform, const std::string& adSource, const std::string& adUnitName,
                     const std::string& adFormat, double value, const std::string& currency);
    /// User-property hooks of the day checks.
    void SetUserPropertyRetent(int32_t dayOffset, int32_t countDays);
    void SetUserPropertyDayActive(int32_t countDays);

protected:
};

}  // namespace game::services
