#pragma once
#include "Geometry.h"

namespace platform {

/// Acceleration in g in the game's convention: z is -1 with the screen facing up, +1 facing down.
class IAccelerometer {
public:
    virtual ~IAccelerometer() = default;
    virtual Vec3 Read() = 0;
    virtual bool HasSensor() const = 0;
};

}  // namespace platform
