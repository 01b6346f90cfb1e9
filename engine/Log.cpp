#include "Log.h"

#include <cstdio>

namespace engine {
namespace {

class StderrLog final : public platform::ILog {
public:
    void Write(platform::LogLevel level, const std::string& line) override {
        const char* tag = level == platform::LogLevel::Error ? "E" : level == platform::LogLevel::Warning ? "W" : "I";
        std::fprintf(stderr, "[%s] %s\n", tag, line.c_str());
    }
};

StderrLog stderrLog;
platform::ILog* sink = &stderrLog;

}  // namespace

void Log::Info(const std::string& line) { sink->Write(platform::LogLevel::Info, line); }
void Log::Warning(const std::string& line) { sink->Write(platform::LogLevel::Warning, line); }
void Log::Error(const std::string& line) { sink->Write(platform::LogLevel::Error, line); }
void Log::SetSink(platform::ILog* newSink) { sink = newSink ? newSink : &stderrLog; }

}  // namespace engine
