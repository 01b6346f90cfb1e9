#pragma once
// Where the SDL backend's warnings go: the app's log when one is given, SDL's own log otherwise.

#include <SDL.h>

#include <string>

#include "platform/ILog.h"

namespace platform::sdl {

inline void WriteLog(ILog* log, LogLevel level, const std::string& line) {
    if (log != nullptr) {
        log->Write(level, line);
        return;
    }
    const SDL_LogPriority priority = level == LogLevel::Error     ? SDL_LOG_PRIORITY_ERROR
                                     : level == LogLevel::Warning ? SDL_LOG_PRIORITY_WARN
                                                                  : SDL_LOG_PRIORITY_INFO;
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%s", line.c_str());
}

}  // namespace platform::sdl
