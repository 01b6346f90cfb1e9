/*
 * Reduces Android-style vibration requests to single rumbles on one SDL haptic device. The timed
 * calls boil down to a strength and a duration, and they all end in Play, which does nothing
 * without a device.
 */
#include "platform/sdl/SdlHaptics.h"

#include <algorithm>
#include <limits>

namespace platform::sdl {
namespace {

/// Android's DEFAULT_AMPLITUDE (-1) means the device's usual strength; full strength here.
int32_t Amplitude(int32_t amplitude) { return amplitude < 0 ? 255 : std::min(amplitude, 255); }

// Negative times become 0, which Play drops, and oversized ones stop at the 32-bit maximum instead
// of wrapping to a short rumble.
uint32_t ClampMilliseconds(int64_t milliseconds) {
    return static_cast<uint32_t>(std::clamp<int64_t>(milliseconds, 0, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

SdlHaptics::SdlHaptics() {
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0) return;
    const int count = SDL_NumHaptics();
    for (int index = 0; index < count && haptic_ == nullptr; ++index) {
        SDL_Haptic* haptic = SDL_HapticOpen(index);
        if (haptic == nullptr) continue;
        // A device is kept only once its rumble effect is ready; otherwise it is closed and the
        // next one is tried.
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            haptic_ = haptic;
        } else {
            SDL_HapticClose(haptic);
        }
    }
}

SdlHaptics::~SdlHaptics() {
    if (haptic_ != nullptr) SDL_HapticClose(haptic_);
}

Rumble SdlHaptics::PlanPattern(const std::vector<int64_t>& timings) {
    int64_t vibrating = 0;
    // Odd entries vibrate and even ones pause: {0, 100, 50, 200} gives 100 + 200 = 300 ms.
    // Negative entries add nothing.
    for (size_t i = 1; i < timings.size(); i += 2) vibrating += std::max<int64_t>(0, timings[i]);
    return {vibrating > 0 ? 1.0f : 0.0f, ClampMilliseconds(vibrating)};
}

Rumble SdlHaptics::PlanWaveform(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes) {
    const size_t steps = std::min(timings.size(), amplitudes.size());
    int64_t vibrating = 0;
    int32_t firstAmplitude = 0;
    // Timings {50, 100, 200} with amplitudes {0, 128, 255} give 300 ms at 128 / 255, about 0.5.
    // Entries without a partner in the other list are ignored.
    for (size_t i = 0; i < steps; ++i) {
        if (amplitudes[i] == 0) continue;
        if (firstAmplitude == 0) firstAmplitude = Amplitude(amplitudes[i]);
        vibrating += std::max<int64_t>(0, timings[i]);
    }
    if (vibrating == 0) return {};
    return {static_cast<float>(firstAmplitude) / 255.0f, ClampMilliseconds(vibrating)};
}

void SdlHaptics::Play(Rumble rumble) {
    if (haptic_ == nullptr || rumble.milliseconds == 0 || rumble.strength <= 0.0f) return;
    SDL_HapticRumblePlay(haptic_, std::min(rumble.strength, 1.0f), rumble.milliseconds);
}

void SdlHaptics::Vibrate(int64_t milliseconds) { Play({1.0f, ClampMilliseconds(milliseconds)}); }

void SdlHaptics::VibratePattern(const std::vector<int64_t>& timings, int32_t /*repeat*/) {
    Play(PlanPattern(timings));
}

void SdlHaptics::VibrateOneShot(int64_t milliseconds, int32_t amplitude) {
    Play({static_cast<float>(Amplitude(amplitude)) / 255.0f, ClampMilliseconds(milliseconds)});
}

void SdlHaptics::VibrateWaveform(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                                 int32_t /*repeat*/) {
    Play(PlanWaveform(timings, amplitudes));
}

void SdlHaptics::HeavyImpact() { Play({1.0f, HEAVY_IMPACT_MS}); }

}  // namespace platform::sdl
