#pragma once
// The set of device services one backend provides. The app fills it and hands it to the engine;
// nothing in it is owned by the engine.

#include "IAccelerometer.h"
#include "IAdService.h"
#include "IAudio.h"
#include "IClock.h"
#include "IDevice.h"
#include "IHaptics.h"
#include "IHttp.h"
#include "ILog.h"
#include "INotifications.h"
#include "IRenderer.h"
#include "IResources.h"
#include "IReview.h"
#include "IStorage.h"

namespace platform {

struct Services {
    IRenderer* renderer = nullptr;
    IAudio* audio = nullptr;
    IAccelerometer* accelerometer = nullptr;
    IHaptics* haptics = nullptr;
    IHttp* http = nullptr;
    IDevice* device = nullptr;
    INotifications* notifications = nullptr;
    IReview* review = nullptr;
    IMediationService* ads = nullptr;  ///< the mediation service
    ISecondAdNetwork* secondAds = nullptr;  ///< the second network (app-open, collapsible banner)
    IAdConsent* adConsent = nullptr;        ///< the second network's consent service
    IStorage* storage = nullptr;
    IClock* clock = nullptr;
    IResources* resources = nullptr;
    ILog* log = nullptr;
};

}  // namespace platform
