/*
 * Turns argv into an Options value, reading from left to right. ParseCommandLine fills a local
 * Options and copies it to the caller only after the last argument has been accepted, so a failed
 * parse leaves out as it was and puts the reason in error. Plain numbers go through ParseUnsigned,
 * directly for --seed and by way of ParseSize for --size, while languages, dates and ad settings
 * are handed to the platform parsers.
 */
#include "CommandLine.h"

#include <cstdint>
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

/// A whole number of decimal digits only (no sign, no spaces) that fits in 64 bits.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
    // UINT64_MAX has 20 digits, so a longer text is refused even when the extra digits are only
    // leading zeros.
    if (text.empty() || text.size() > 20) return false;
    uint64_t value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return false;
        const uint64_t digit = static_cast<uint64_t>(ch - '0');
        // Tested before multiplying, because unsigned arithmetic would wrap without a sign. With
        // value 1844674407370955161, a digit of 5 passes and gives 18446744073709551615; a digit
        // of 6 lowers the limit to 1844674407370955160 and fails.
        if (value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    out = value;
    return true;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    // Splits at the first 'x': "540x960" gives 540 and 960. A second 'x' ends up in the height
    // text, where ParseUnsigned refuses it, as it refuses the empty side of "540x".
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    uint64_t width = 0, height = 0;
    if (!ParseUnsigned(text.substr(0, x), width) || !ParseUnsigned(text.substr(x + 1), height)) return false;
    // Must come before the casts: with both sides at most 16384, narrowing to int loses nothing.
    if (width < MIN_SIDE_PX || height < MIN_SIDE_PX || width > MAX_SIDE_PX || height > MAX_SIDE_PX) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, Options& out, std::string& error) {
    // Starts from the defaults and not from what out holds, so an option absent from argv goes
    // back to its default.
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument and advances i past it, so the loop does not read it again as an
        // option. It is taken whatever it looks like: "--log --offline" sets logPath to
        // "--offline".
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
            // Only recorded. The loop goes on, so an unknown option after --help still fails the
            // parse.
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
                error = "--size: expected WxH with sides from 1 to 16384, got '" + v + "'";
                return false;
            }
            options.sizeGiven = true;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!ParseUnsigned(v, options.seed)) {
                error = "--seed: expected a whole number from 0 to 18446744073709551615, got '" + v + "'";
                return false;
            }
            // Seed 0 is both the default and a valid choice, so only this flag tells the two
            // apart.
            options.seedGiven = true;
        } else if (arg == "--now") {
            if (!value(v)) return false;
            platform::LocalDateTime when;
            if (!platform::ParseLocalDateTime(v, when)) {
                error = "--now: expected a real date and time \"YYYY-MM-DD HH:MM\", got '" + v + "'";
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
