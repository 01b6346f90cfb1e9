/*
 * Maps a TapticModel to an Android vibrator request: heavy, medium and light give a single pulse,
 * the others a two-step waveform. Awake runs the Android_Vibration set-up.
 */
#include "VibrationManager.h"

#include <vector>

#include "AndroidVibration.h"

namespace game::shell {


void VibrationManager::Awake() {
    Android_Vibration::Init();
}

void VibrationManager::Vibrate(TapticModel model) {
    // Step t0 plays at amplitude a0, then t1 at a1: success is 20 ms at 170, then 40 ms at 140.
    // The -1 means no repeat.
    auto waveform = [this](int64_t t0, int64_t t1, int32_t a0, int32_t a1) {
        timing = {t0, t1};
        amp = {a0, a1};
        Android_Vibration::CreateWaveform(std::vector<int64_t>(timing.begin(), timing.end()),
                                          std::vector<int32_t>(amp.begin(), amp.end()), -1);
    };
    switch (model) {
        case TapticModel::heavy: Android_Vibration::CreateOneShot(60, 200); break;
        case TapticModel::medium: Android_Vibration::CreateOneShot(40, 170); break;
        case TapticModel::light: Android_Vibration::CreateOneShot(20, 140); break;
        case TapticModel::success: waveform(20, 40, 170, 140); break;
        case TapticModel::warning: waveform(60, 40, 200, 170); break;
        case TapticModel::error: waveform(60, 20, 200, 140); break;
        default: break;
    }
}

}  // namespace game::shell
