#pragma once
// The analytics logger: hooks with fixed names and parameters that record nothing, and the
// initialisation that builds the remote defaults and runs the day checks.

#include <cstdint>
#include <string>

#include "FirebaseRemoteConfig.h"
#include "engine/Component.h"

namespace game::services {

class FirebaseManager : public engine::Component {
public:
    /// The first logger stays; a later one removes its own object at once.
    static FirebaseManager* instance;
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
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game::services
