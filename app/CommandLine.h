#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/IDevice.h"
#include "platform/INotifications.h"
#include "platform/sim/AdSimulationSettings.h"

namespace app {

/// Everything the command line can set. See Usage() for the syntax.
struct Options {
    bool headless = false;
    std::string dataDir;   ///< empty: the user's data folder
    std::string assetDir;  ///< empty: "assets" beside the executable
    std::optional<platform::DeviceLanguage> deviceLanguage;
    int width = 540;
    int height = 960;
    bool sizeGiven = false;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<platform::LocalDateTime> now;
    platform::sim::AdSimulationSettings ads;
    bool offline = false;
    std::string scriptPath;  ///< "-" reads standard input
    std::string logPath;
    bool help = false;
};

/// Sides that --size accepts, in pixels.
constexpr uint64_t MIN_SIDE_PX = 1;
constexpr uint64_t MAX_SIDE_PX = 16384;

const char* Usage();

/// Parses argv; false with a one-line message naming the problem.
bool ParseCommandLine(int argc, const char* const* argv, Options& out, std::string& error);

}  // namespace app
