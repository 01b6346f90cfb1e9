#pragma once
#include <string>

namespace platform {

enum class LogLevel { Info, Warning, Error };

/// Where the app log goes (stderr, a file, a test's memory).
class ILog {
public:
    virtual ~ILog() = default;
    virtual void Write(LogLevel level, const std::string& line) = 0;
};

}  // namespace platform
