#pragma once
#include <cstdint>
#include <vector>

namespace platform {

/// The device vibrator, with the old (pre effect) calls and the effect calls kept apart so that the
/// game can choose by platform level, plus the heavy impact of the system haptic feedback.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    /// Platform API level (Android SDK_INT). Read on every call by the game.
    virtual int SdkLevel() = 0;
    /// Old call: vibrate for a duration.
    virtual void Vibrate(int64_t milliseconds) = 0;
    /// Old call: alternating pause and vibration durations, starting with a pause; repeat -1 = once.
    virtual void VibratePattern(const std::vector<int64_t>& timings, int32_t repeat) = 0;
    /// Effect call: one shot at an amplitude 1..255.
    virtual void VibrateOneShot(int64_t milliseconds, int32_t amplitude) = 0;
    /// Effect call: waveform of durations and amplitudes; repeat -1 = once.
    virtual void VibrateWaveform(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                                 int32_t repeat) = 0;
    /// System haptic feedback "heavy" (long press feedback).
    virtual void HeavyImpact() = 0;
};

}  // namespace platform
