#include "AdSimulationSettings.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace platform::sim {
namespace {

bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

bool AdSimulationSettings::Parse(const std::string& text, AdSimulationSettings& out, std::string& error) {
    AdSimulationSettings result;
    if (text == "off") {
        result.fill = 0.0;
        out = result;
        return true;
    }
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        const auto eq = part.find('=');
        if (eq == std::string::npos) {
            error = "expected key=value, got '" + part + "'";
            return false;
        }
        const std::string key = part.substr(0, eq);
        const std::string value = part.substr(eq + 1);
        if (key == "fill") {
            if (!ParseNumber(value, result.fill) || result.fill < 0.0 || result.fill > 1.0) {
                error = "fill must be a number from 0 to 1, got '" + value + "'";
                return false;
            }
        } else if (key == "latency") {
            if (!ParseNumber(value, result.latencySeconds) || result.latencySeconds < 0.0) {
                error = "latency must be a number of seconds, got '" + value + "'";
                return false;
            }
        } else if (key == "reward") {
            if (value == "complete") {
                result.reward = RewardOutcome::Complete;
            } else if (value == "close") {
                result.reward = RewardOutcome::Close;
            } else if (value == "off") {
                result.reward = RewardOutcome::Off;
            } else {
                error = "reward must be complete, close or off, got '" + value + "'";
                return false;
            }
        } else {
            error = "unknown key '" + key + "' (expected fill, latency or reward)";
            return false;
        }
    }
    out = result;
    return true;
}

}  // namespace platform::sim
