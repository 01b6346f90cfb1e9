#include "CommandLine.h"

#include <cstdlib>
#include <string_view>

#include "platform/SystemClock.h"

namespace app {

const char* Usage() {
    return "usage: tobrelin [--headless] [--data-dir DIR] [--assets DIR] [--device-language NAME]\n"
           "                [--size WxH] [--seed N] [--now \"YYYY-MM-DD HH:MM\"]\n"
           "                [--ads fill=F,latency=S,reward=complete|close|off] [--offline]\n"
           "                [--script FILE|-] [--log FILE]\n";
}

namespace {

bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    const long width = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + x) return false;
    const long height = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0') return false;
    if (width < 64 || height < 64 || width > 8192 || height > 8192) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, Options& out, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--offline") {
            options.offline = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) return false;
        } else if (arg == "--assets") {
            if (!value(options.assetDir)) return false;
        } else if (arg == "--script") {
            if (!value(options.scriptPath)) return false;
        } else if (arg == "--log") {
            if (!value(options.logPath)) return false;
        } else if (arg == "--device-language") {
            if (!value(v)) return false;
            platform::DeviceLanguage language;
            if (!platform::ParseDeviceLanguage(v, language)) {
                error = "--device-language: unknown language '" + v +
                        "' (English, Arabic, Chinese, ChineseSimplified, ChineseTraditional, French, German, Japanese, "
                        "Korean, Vietnamese, Hindi, Portuguese, Spanish, Unknown)";
                return false;
            }
            options.deviceLanguage = language;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!ParseSize(v, options.width, options.height)) {
                error = "--size: expected WxH with sides from 64 to 8192, got '" + v + "'";
                return false;
            }
            options.sizeGiven = true;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            options.seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || v[0] == '-') {
                error = "--seed: expected a non-negative whole number, got '" + v + "'";
                return false;
            }
            options.seedGiven = true;
        } else if (arg == "--now") {
            if (!value(v)) return false;
            platform::LocalDateTime when;
            if (!platform::ParseLocalDateTime(v, when)) {
                error = "--now: expected \"YYYY-MM-DD HH:MM\", got '" + v + "'";
                return false;
            }
            options.now = when;
        } else if (arg == "--ads") {
            if (!value(v)) return false;
            std::string why;
            if (!platform::sim::AdSimulationSettings::Parse(v, options.ads, why)) {
                error = "--ads: " + why;
                return false;
            }
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        }
    }
    out = options;
    return true;
}

}  // namespace app
