#pragma once
// The phone's tilt: an SDL accelerometer when the machine has one, the arrow keys otherwise.

#include <SDL.h>

#include "platform/IAccelerometer.h"
#include "platform/InputEvent.h"

namespace platform::sdl {

class SdlAccelerometer : public IAccelerometer {
public:
    /// Opens the first accelerometer if the sensor subsystem is initialised and one exists.
    SdlAccelerometer();
    ~SdlAccelerometer() override;
    SdlAccelerometer(const SdlAccelerometer&) = delete;
    SdlAccelerometer& operator=(const SdlAccelerometer&) = delete;

    /// In g, game convention (all axes the negated SDL reading, so z is -1 screen up, +1 screen down).
    /// Without a sensor: z = +1 while Down or S is held, -1 while Up or W is held, else 0.
    Vec3 Read() override;
    bool HasSensor() const override { return sensor_ != nullptr; }

    /// Key state from the window, for the keyboard tilt.
    void OnKey(Key key, bool down);

    /// SDL's standard gravity in m/s^2 (SDL_STANDARD_GRAVITY).
    static constexpr float GRAVITY_MS2 = 9.80665f;

private:
    SDL_Sensor* sensor_ = nullptr;
    bool upHeld_ = false;     ///< Up arrow
    bool wHeld_ = false;
    bool downHeld_ = false;   ///< Down arrow
    bool sHeld_ = false;
};

}  // namespace platform::sdl
