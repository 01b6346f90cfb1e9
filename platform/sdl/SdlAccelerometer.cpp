#include "platform/sdl/SdlAccelerometer.h"

namespace platform::sdl {

SdlAccelerometer::SdlAccelerometer() {
    if (SDL_WasInit(SDL_INIT_SENSOR) == 0) return;
    const int count = SDL_NumSensors();
    for (int index = 0; index < count; ++index) {
        if (SDL_SensorGetDeviceType(index) == SDL_SENSOR_ACCEL) {
            sensor_ = SDL_SensorOpen(index);
            if (sensor_ != nullptr) break;
        }
    }
}

SdlAccelerometer::~SdlAccelerometer() {
    if (sensor_ != nullptr) SDL_SensorClose(sensor_);
}

Vec3 SdlAccelerometer::Read() {
    if (sensor_ != nullptr) {
        float data[3] = {0.0f, 0.0f, 0.0f};
        if (SDL_SensorGetData(sensor_, data, 3) == 0) {
            // SDL reports +g on z with the screen facing up; the game wants -1 there.
            return {-data[0] / GRAVITY_MS2, -data[1] / GRAVITY_MS2, -data[2] / GRAVITY_MS2};
        }
        return {};
    }
    const bool up = upHeld_ || wHeld_;
    const bool down = downHeld_ || sHeld_;
    // Both directions at once cancel out to upright rather than favour one.
    const float z = up == down ? 0.0f : down ? 1.0f : -1.0f;
    return {0.0f, 0.0f, z};
}

void SdlAccelerometer::OnKey(Key key, bool down) {
    switch (key) {
        case Key::Up: upHeld_ = down; break;
        case Key::W: wHeld_ = down; break;
        case Key::Down: downHeld_ = down; break;
        case Key::S: sHeld_ = down; break;
        default: break;
    }
}

}  // namespace platform::sdl
