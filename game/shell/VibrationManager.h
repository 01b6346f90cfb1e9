#pragma once
#include <array>
#include <cstdint>

#include "engine/Instance.h"

namespace game::shell {

enum class TapticModel : int32_t { heavy = 0, medium = 1, light = 2, success = 3, warning = 4, error = 5 };

/// Plays one of six vibration patterns through the device vibrator.
class VibrationManager : public engine::Instance<VibrationManager, engine::InstanceRule::NewestTakesOver> {
public:
    /// The name the game calls the instance by.
    static inline VibrationManager*& _instance = instance;
    /// Reused by every waveform request: both entries are written before each use.
    std::array<int64_t, 2> timing{};
    std::array<int32_t, 2> amp{};

    void Vibrate(TapticModel model);

protected:
    void Awake() override;
};

}  // namespace game::shell
