#pragma once
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/ILog.h"

namespace app {

/// The app log: every line to the log file when one is given, errors also to stderr (everything to
/// stderr when there is no file). Lines are flushed at once so a crash loses nothing.
class FileLog final : public platform::ILog {
public:
    /// Opens path for appending; an empty path logs to stderr only.
    explicit FileLog(const std::string& path);
    ~FileLog() override;
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;
    bool IsOpen() const { return file_ != nullptr; }
    void Write(platform::LogLevel level, const std::string& line) override;

private:
    std::FILE* file_ = nullptr;
    std::mutex mutex_;
};

}  // namespace app
