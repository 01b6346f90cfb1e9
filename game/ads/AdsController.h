#pragma once
// The six ad requests the screens make. Callers rely on: no request blocks or delays them; a
// rewarded handler runs at most once, on the main thread, a few frames after the video ends; the
// standard and the collapsible banner are never both visible. The placement policy (quiet times,
// banner switching) sits behind these operations.

#include <functional>
#include <string>

#include "engine/Component.h"

namespace platform {
class IAdService;
}
namespace game::shell {
class PopupGDPR;
}

namespace game::ads {

class AdsController : public engine::Component {
public:
    /// Exactly one exists, made with the start-up scene and kept for the run.
    static AdsController* instance;

    /// Frames between an ad service's report and the game's handler (the main-thread hand-over).
    static constexpr int CALLBACK_DELAY_FRAMES = 2;

    /// The consent popup, shown once before the ad start-up on the first start; may be absent.
    shell::PopupGDPR* popupGDPR = nullptr;

    /// Begins the ad start-up: the first interstitial and rewarded-video requests. Called when the
    /// component starts, or by either answer of the consent popup on the first start.
    void InitStart();

    void ShowBannerAd();
    void HideBannerAd();
    void ActiveResetBannerCollap();
    /// onCompleted(true) when an interstitial starts, (false) when one was allowed but none could
    /// show; not called when the policy refuses. Never delays the caller.
    void ShowInterAd(std::function<void(bool)> onCompleted, const std::string& where, bool isPopupBack);
    bool IsRewardedVideoAvailable(const std::string& where = "");
    /// onCompleted(true) once the reward is earned, (false) once the video closed without it.
    void ShowRewardedVideo(std::function<void(bool)> onCompleted, std::function<void()> onClose,
                           const std::string& where);
    /// Remote values are ready: the ad start-up may go on at once.
    void ActiveFetchFirebaseDone();

    bool IsStandardBannerWanted() const { return bannerWanted_; }

protected:
    void Awake() override;
    /// On the first start shows the consent popup (whose answer starts the ads), else InitStart.
    void Start() override;
    void OnDestroy() override;

private:
    platform::IAdService* Mediation() const;
    platform::IAdService* Second() const;
    void LoadInterstitial();
    void LoadRewarded();
    /// Runs action on the main thread after the hand-over delay, unless this controller is gone.
    void HandOver(std::function<void()> action);

    bool bannerWanted_ = false;
    bool loadingInterstitial_ = false;
    bool loadingRewarded_ = false;
};

}  // namespace game::ads
