/*
 * Init looks up the haptics service once and caches it; until that has found one, both Create
 * calls return without doing anything. Each request then reads the platform level afresh to pick
 * between the plain and the effect calls.
 */
#include "AndroidVibration.h"

#include "engine/Engine.h"

namespace game::shell {
namespace {

platform::IHaptics* vibrator = nullptr;
bool effectClassReady = false;

// Null while no engine exists, so SdkLevel can be asked that early; it then reports 0.
platform::IHaptics* Haptics() { return engine::Engine::Exists() ? engine::Engine::Get().Services().haptics : nullptr; }

}  // namespace

void Android_Vibration::Init() {
    vibrator = Haptics();
    effectClassReady = vibrator && SdkLevel() >= EFFECT_API_LEVEL;
}

int Android_Vibration::SdkLevel() {
    platform::IHaptics* haptics = Haptics();
    return haptics ? haptics->SdkLevel() : 0;
}

void Android_Vibration::CreateOneShot(int64_t milliseconds, int32_t amplitude) {
    if (!vibrator) return;
    if (SdkLevel() < EFFECT_API_LEVEL) {
        vibrator->Vibrate(milliseconds);
    } else {
        vibrator->VibrateOneShot(milliseconds, amplitude);
    }
}

void Android_Vibration::CreateWaveform(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                                       int32_t repeat) {
    if (!vibrator) return;
    if (SdkLevel() < EFFECT_API_LEVEL) {
        vibrator->VibratePattern(timings, repeat);
    } else {
        vibrator->VibrateWaveform(timings, amplitudes, repeat);
    }
}

}  // namespace game::shell
