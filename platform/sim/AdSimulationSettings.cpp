/*
 * Turns the flag's text into settings: the list is cut at commas, each part at its first equals
 * sign, and the key picks the field and the check for its value. Small helpers convert numbers,
 * counts, fractions and switches. Everything is collected in a local copy that reaches the caller
 * after the last part has passed, so an error leaves the caller's settings as they were and fills
 * in the message.
 */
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
    // The end pointer must have reached the terminator, so "1.5x" fails. strtod also accepts "inf"
    // and "nan", which the finite check turns away. On failure out keeps its old value.
    if (!end || *end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool ParseCount(const std::string& text, int& out) {
    double value = 0.0;
    // The range test must come before the cast, because converting a double that does not fit an
    // int is undefined. The last comparison rejects fractions: "3.0" and "1e3" pass as 3 and 1000,
    // "2.5" fails.
    if (!ParseNumber(text, value) || value < 0.0 || value > 1000000.0 || value != static_cast<int>(value)) return false;
    out = static_cast<int>(value);
    return true;
}

bool ParseFraction(const std::string& key, const std::string& value, double& out, std::string& error) {
    // The number is stored before its range is checked, so "1.5" leaves 1.5 in out although the
    // call fails. Parse can pass its fields directly because it drops the whole result on failure.
    if (!ParseNumber(value, out) || out < 0.0 || out > 1.0) {
        error = key + " must be a number from 0 to 1, got '" + value + "'";
        return false;
    }
    return true;
}

bool ParseSwitch(const std::string& key, const std::string& value, bool& out, std::string& error) {
    if (value == "1" || value == "on") {
        out = true;
    } else if (value == "0" || value == "off") {
        out = false;
    } else {
        error = key + " must be on or off, got '" + value + "'";
        return false;
    }
    return true;
}

}  // namespace

bool AdSimulationSettings::Parse(const std::string& text, AdSimulationSettings& out, std::string& error) {
    AdSimulationSettings result;
    // This word counts only as the entire text; inside a list it has no equals sign and is an
    // error. Both network fills stay unset, so FillOf falls back to the zero set here.
    if (text == "off") {
        result.fill = 0.0;
        out = result;
        return true;
    }
    std::stringstream parts(text);
    std::string part;
    // Empty text yields no parts and gives the defaults. A comma at the very end is harmless, but
    // an empty part between two commas is an error. When a key is repeated, the later value wins.
    while (std::getline(parts, part, ',')) {
        const auto eq = part.find('=');
        if (eq == std::string::npos) {
            error = "expected key=value, got '" + part + "'";
            return false;
        }
        const std::string key = part.substr(0, eq);
        const std::string value = part.substr(eq + 1);
        if (key == "fill") {
            if (!ParseFraction(key, value, result.fill, error)) return false;
        } else if (key == "mediation_fill" || key == "second_fill") {
            // A plain double is parsed first because the fields are optional. Assigning makes the
            // field set, so an explicit 0 overrides the general fill: "fill=1,second_fill=0" fails
            // the second network's loads and leaves mediation at 1.
            double fill = 0.0;
            if (!ParseFraction(key, value, fill, error)) return false;
            (key == "mediation_fill" ? result.mediationFill : result.secondFill) = fill;
        } else if (key == "latency") {
            if (!ParseNumber(value, result.latencySeconds) || result.latencySeconds < 0.0 ||
                result.latencySeconds > 3600.0) {
                error = "latency must be a number of seconds from 0 to 3600, got '" + value + "'";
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
        } else if (key == "fail_first") {
            if (!ParseCount(value, result.failFirst)) {
                error = "fail_first must be a whole number of loads, got '" + value + "'";
                return false;
            }
        } else if (key == "banner") {
            if (value == "answer") {
                result.bannerSilent = false;
            } else if (value == "silent") {
                result.bannerSilent = true;
            } else {
                error = "banner must be answer or silent, got '" + value + "'";
                return false;
            }
        } else if (key == "reward_order") {
            if (value == "before") {
                result.rewardOrder = RewardOrder::Before;
            } else if (value == "after") {
                result.rewardOrder = RewardOrder::After;
            } else {
                error = "reward_order must be before or after, got '" + value + "'";
                return false;
            }
        } else if (key == "reward_gap") {
            // ParseCount alone would let through up to 1000000, so the tighter limit is tested
            // here, after the value has been stored.
            if (!ParseCount(value, result.rewardGapFrames) || result.rewardGapFrames > 600) {
                error = "reward_gap must be a whole number of frames from 0 to 600, got '" + value + "'";
                return false;
            }
        } else if (key == "display") {
            if (value == "ok") {
                result.displayFails = false;
            } else if (value == "fail") {
                result.displayFails = true;
            } else {
                error = "display must be ok or fail, got '" + value + "'";
                return false;
            }
        } else if (key == "consent") {
            if (value == "none") {
                result.consent = ConsentOutcome::NotRequired;
            } else if (value == "required") {
                result.consent = ConsentOutcome::Required;
            } else if (value == "error") {
                result.consent = ConsentOutcome::Error;
            } else if (value == "form_error") {
                result.consent = ConsentOutcome::FormError;
            } else if (value == "denied") {
                result.consent = ConsentOutcome::Denied;
            } else {
                error = "consent must be none, required, error, form_error or denied, got '" + value + "'";
                return false;
            }
        } else if (key == "threaded") {
            if (!ParseSwitch(key, value, result.threaded, error)) return false;
        } else {
            error = "unknown key '" + key +
                    "' (expected fill, latency, reward, mediation_fill, second_fill, fail_first, banner, reward_order, "
                    "reward_gap, display, consent or threaded)";
            return false;
        }
    }
    out = result;
    return true;
}

}  // namespace platform::sim
