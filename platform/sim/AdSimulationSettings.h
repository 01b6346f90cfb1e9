#pragma once
#include <optional>
#include <string>

namespace platform::sim {

enum class RewardOutcome { Complete, Close, Off };
/// Whether a rewarded video reports its reward before or after its close.
enum class RewardOrder { Before, After };
enum class ConsentOutcome { NotRequired, Required, Error, FormError, Denied };

/// How the simulated ad networks behave, from `--ads KEY=VALUE,...` or `--ads off`. The keys are
/// listed in the README.
struct AdSimulationSettings {
    double fill = 1.0;            ///< chance that a load succeeds
    double latencySeconds = 1.0;  ///< time from a load request to its outcome
    RewardOutcome reward = RewardOutcome::Complete;
    std::optional<double> mediationFill;  ///< the mediation service's own fill (else fill)
    std::optional<double> secondFill;     ///< the second network's own fill (else fill)
    int failFirst = 0;                    ///< loads of each ad unit that fail before the first fill
    bool bannerSilent = false;            ///< banner requests of the second network never answer
    RewardOrder rewardOrder = RewardOrder::Before;
    int rewardGapFrames = 0;  ///< frames between the reward and the close (0: the same frame)
    bool displayFails = false;  ///< every show of a full-screen ad fails
    ConsentOutcome consent = ConsentOutcome::NotRequired;
    bool threaded = false;  ///< callbacks come from a worker thread, as from a real SDK

    double FillOf(bool mediation) const { return mediation ? mediationFill.value_or(fill) : secondFill.value_or(fill); }

    /// Parses the flag's value; false with a message in error when it is malformed.
    static bool Parse(const std::string& text, AdSimulationSettings& out, std::string& error);
};

}  // namespace platform::sim
