/*
 * Gives each ad format a fixed lower-case name.
 */
#include "IAdService.h"

namespace platform {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "appopen";
        case AdFormat::Banner: return "banner";
        case AdFormat::CollapsibleBanner: return "collapsible";
    }
    // Reached only by a value outside the enumeration, such as a bad cast.
    return "unknown";
}

}  // namespace platform
