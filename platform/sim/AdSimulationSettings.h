#pragma once
#include <string>

namespace platform::sim {

enum class RewardOutcome { Complete, Close, Off };

/// How the simulated ad networks behave: `--ads fill=F,latency=S,reward=complete|close|off` or `--ads off`.
struct AdSimulationSettings {
    double fill = 1.0;            ///< chance that a load succeeds
    double latencySeconds = 1.0;  ///< time from a load request to its outcome
    RewardOutcome reward = RewardOutcome::Complete;

    /// Parses the flag's value; false with a message in error when it is malformed.
    static bool Parse(const std::string& text, AdSimulationSettings& out, std::string& error);
};

}  // namespace platform::sim
