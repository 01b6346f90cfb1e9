#pragma once
// A desktop has no vibrator: vibrations rumble an SDL haptic device (a game pad) if one is connected.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/IHaptics.h"

namespace platform::sdl {

/// One rumble: strength 0..1 for a duration. A zero duration means nothing to play.
struct Rumble {
    float strength = 0.0f;
    uint32_t milliseconds = 0;
    bool operator==(const Rumble&) const = default;
};

class SdlHaptics : public IHaptics {
public:
    /// Opens the first rumble-capable haptic device when the haptic subsystem is initialised.
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    /// Reports a current phone level so the game takes its effect (amplitude) path.
    int SdkLevel() override { return DESKTOP_SDK_LEVEL; }
    void Vibrate(int64_t milliseconds) override;
    void VibratePattern(const std::vector<int64_t>& timings, int32_t repeat) override;
    void VibrateOneShot(int64_t milliseconds, int32_t amplitude) override;
    void VibrateWaveform(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                         int32_t repeat) override;
    void HeavyImpact() override;

    bool HasDevice() const { return haptic_ != nullptr; }

    /// A rumble cannot change strength midway, so a pattern becomes its vibrating time at full
    /// strength; a repeat plays once (there is no call to stop it).
    static Rumble PlanPattern(const std::vector<int64_t>& timings);
    /// The time of the non-silent steps at the strength of the first non-silent one (-1 = full).
    static Rumble PlanWaveform(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes);

    static constexpr int DESKTOP_SDK_LEVEL = 34;
    static constexpr uint32_t HEAVY_IMPACT_MS = 60;

private:
    void Play(Rumble rumble);

    SDL_Haptic* haptic_ = nullptr;
};

}  // namespace platform::sdl
