#pragma once
#include <string>

#include "platform/ILog.h"

namespace engine {

/// The app log. Lines go to the sink installed by the app (stderr until one is set).
class Log {
public:
    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void Error(const std::string& line);
    /// Installs the sink; nullptr goes back to stderr. The sink must outlive its use.
    static void SetSink(platform::ILog* sink);
};

}  // namespace engine
