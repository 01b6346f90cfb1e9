#pragma once
#include <functional>
#include <string>

namespace platform {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, CollapsibleBanner };

const char* AdFormatName(AdFormat format);

/// What happened to one showing of a full-screen ad.
struct AdShowCallbacks {
    std::function<void()> onShown;                ///< the ad is on screen
    std::function<void(bool rewarded)> onClosed;  ///< closed; rewarded only for a rewarded video run to its end
    std::function<void()> onFailed;               ///< could not show
};

/// An ad network (the mediation service or the second network). Callbacks may come from any thread
/// on a real SDK; the game hands them to the main-thread queue before acting on them.
class IAdService {
public:
    virtual ~IAdService() = default;
    virtual void Initialize(const std::string& sdkKey, std::function<void()> onReady) = 0;
    /// Starts loading one ad of the format for the unit; onLoaded(false) when no fill.
    virtual void Load(AdFormat format, const std::string& unitId, std::function<void(bool loaded)> onLoaded) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
    /// Shows a loaded full-screen ad; it is consumed by the showing.
    virtual void Show(AdFormat format, const std::string& unitId, const std::string& placement,
                      AdShowCallbacks callbacks) = 0;
    virtual void ShowBanner(AdFormat format, const std::string& unitId) = 0;
    virtual void HideBanner(AdFormat format) = 0;
    virtual bool IsBannerVisible(AdFormat format) const = 0;
};

}  // namespace platform
