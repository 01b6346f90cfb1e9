#pragma once
// The bridge to the device vibrator: below platform level 26 the old calls (no amplitude), from 26
// on the effect calls.

#include <cstdint>
#include <vector>

namespace game::shell {

class Android_Vibration {
public:
    static constexpr int EFFECT_API_LEVEL = 26;

    /// Gets the vibrator service (the platform's haptics) and, from level 26, the effect class.
    static void Init();
    static void CreateOneShot(int64_t milliseconds, int32_t amplitude);
    /// repeat -1 plays once. Below level 26 the timings are read as pause, vibrate, pause, ...
    static void CreateWaveform(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                               int32_t repeat);
    /// Read from the platform on every call, as the device reports it.
    static int SdkLevel();
};

}  // namespace game::shell
