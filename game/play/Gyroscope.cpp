/*
 * Turns tilts of the device into answers, one step per Update. A z reading held in the positive
 * zone counts as a guess and one held in the negative zone as a pass, once the hold has outlasted
 * a dwell timer. After an answer the device has to come back toward the middle, where Arm and then
 * ReEnable make both answers possible again.
 */
#include "Gyroscope.h"

#include "GameManager.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "game/shell/SoundManager.h"
#include "game/shell/VibrationManager.h"

namespace game::play {
namespace {

// Status is 1 for a guess and 0 for a pass. AddWord receives the status but no word, so it runs
// before SetNewWord moves on.
void Answered(int32_t status, shell::TapticModel haptic, const char* sound) {
    if (shell::VibrationManager::_instance) shell::VibrationManager::_instance->Vibrate(haptic);
    if (GameManager* manager = GameManager::instance) {
        manager->AddWord(status);
        manager->SetNewWord();
        manager->ShowImageStatus(status);
    }
    if (shell::SoundManager::instance) shell::SoundManager::instance->PlaySound(sound);
}

}  // namespace

void Gyroscope::Update() {
    GameManager* manager = GameManager::instance;
    if (!manager || manager->overtime) return;
    platform::IAccelerometer* sensor = engine::Engine::Get().Services().accelerometer;
    if (!sensor) return;
    const float z = sensor->Read().z;
    const float dt = engine::Time::DeltaTime();
    const bool inGuessZone = z >= ZONE_MIN && z <= ZONE_MAX;
    const bool inPassZone = z >= -ZONE_MAX && z <= -ZONE_MIN;
    if (inGuessZone && manager->canPlay && canCorrect) {
        if (activeCountTimeDone) ConfirmGuess(dt);
    } else if (inPassZone && manager->canPlay && canIncorrect) {
        if (activeCountTimeDone) ConfirmPass(dt);
    } else if (z >= -NEUTRAL_MAX && z <= NEUTRAL_MAX) {
        // Arm goes first so that the frame that finishes arming can also re-enable both answers.
        Arm(dt);
        ReEnable();
        ResetDwell(dt);
    } else if (z >= -ZONE_MIN && z <= ZONE_MIN) {
        Arm(dt);
        ResetDwell(dt);
    }
    // Zone frames while answers are not allowed, and readings beyond +-1 (shaking): nothing.
}

void Gyroscope::Arm(float dt) {
    if (activeCountTimeDone) return;
    countTimeDone -= dt;
    if (countTimeDone <= 0.0f) {
        activeCountTimeDone = true;
        activeNhanActive = true;
    }
}

// Does its work once per arming: Arm sets activeNhanActive and this clears it.
void Gyroscope::ReEnable() {
    if (!activeNhanActive) return;
    activeNhanActive = false;
    activeCountTimeDonePass = false;
    activeCountTimeDoneCorrec = false;
    canCorrect = true;
    canIncorrect = true;
    countTimeDonePass = timeIdlePass;
    countTimeDoneCorrec = timeIdleCorrec;
    countTimeRsIdle = timeCountRsIdle;
}

// A brief wobble out of a zone keeps the dwell already built up, because the timers are refilled
// here only once timeCountRsIdle has run out.
void Gyroscope::ResetDwell(float dt) {
    countTimeRsIdle -= dt;
    if (countTimeRsIdle <= 0.0f) {
        countTimeRsIdle = timeCountRsIdle;
        countTimeDonePass = timeIdlePass;
        countTimeDoneCorrec = timeIdleCorrec;
    }
}

void Gyroscope::ConfirmGuess(float dt) {
    if (activeCountTimeDoneCorrec) return;
    countTimeDoneCorrec -= dt;
    if (countTimeDoneCorrec > 0.0f) return;
    canCorrect = false;
    activeCountTimeDoneCorrec = true;
    Answered(1, shell::TapticModel::success, "correct");
    // Disarming blocks a pass too, until the countdown in Arm has run again.
    activeCountTimeDone = false;
    countTimeDone = timeIdle;
    countTimeDonePass = timeIdlePass;
    countTimeRsIdle = timeCountRsIdle;
}

void Gyroscope::ConfirmPass(float dt) {
    if (activeCountTimeDonePass) return;
    countTimeDonePass -= dt;
    if (countTimeDonePass > 0.0f) return;
    canIncorrect = false;
    activeCountTimeDonePass = true;
    Answered(0, shell::TapticModel::error, "skip");
    activeCountTimeDone = false;
    countTimeDone = timeIdle;
    countTimeDoneCorrec = timeIdleCorrec;
    countTimeRsIdle = timeCountRsIdle;
}

}  // namespace game::play
