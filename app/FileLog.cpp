/*
 * Writes each line with a one-letter level tag while holding a mutex, so threads sharing one
 * FileLog cannot mix their lines.
 */
#include "FileLog.h"

namespace app {

FileLog::FileLog(const std::string& path) {
    if (!path.empty()) file_ = std::fopen(path.c_str(), "a");
}

FileLog::~FileLog() {
    if (file_) std::fclose(file_);
}

void FileLog::Write(platform::LogLevel level, const std::string& line) {
    const char* tag = level == platform::LogLevel::Error ? "E" : level == platform::LogLevel::Warning ? "W" : "I";
    std::lock_guard lock(mutex_);
    if (file_) {
        std::fprintf(file_, "[%s] %s\n", tag, line.c_str());
        std::fflush(file_);
    }
    // A path that could not be opened also leaves file_ null, so its lines come here too.
    if (!file_ || level == platform::LogLevel::Error) std::fprintf(stderr, "[%s] %s\n", tag, line.c_str());
}

}  // namespace app
