#pragma once
// Turns the accelerometer's z into answers: screen down (z 0.6 to 1.0) guesses, screen up (-1.0 to
// -0.6) passes. An answer needs 0.1 s in its zone; after it the detector is disarmed until it has
// spent 0.2 s in the middle or neutral band, and the same direction waits for an upright frame.

#include "engine/Component.h"

namespace game::play {

class Gyroscope : public engine::Component {
public:
    static constexpr float ZONE_MIN = 0.6f;
    static constexpr float ZONE_MAX = 1.0f;
    static constexpr float NEUTRAL_MAX = 0.3f;

    bool canCorrect = true;
    bool canIncorrect = true;
    bool activeCountTimeDone = true;  ///< armed
    float timeIdle = 0.2f;
    float countTimeDone = 0.0f;
    bool activeNhanActive = false;  ///< re-enable pending
    float timeIdleCorrec = 0.1f;
    float countTimeDoneCorrec = 0.0f;
    bool activeCountTimeDoneCorrec = false;
    float timeIdlePass = 0.1f;
    float countTimeDonePass = 0.0f;
    bool activeCountTimeDonePass = false;
    float timeCountRsIdle = 0.3f;
    float countTimeRsIdle = 0.0f;

protected:
    void Update() override;

private:
    void Arm(float dt);
    void ReEnable();
    void ResetDwell(float dt);
    void ConfirmGuess(float dt);
    void ConfirmPass(float dt);
};

}  // namespace game::play
