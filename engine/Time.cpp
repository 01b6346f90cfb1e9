/*
 * Adds one frame to the shared clock totals; at scale 0.5, a frame of 0.02 s adds 0.01 s of game
 * time.
 */
#include "Time.h"

namespace engine {

void Time::Advance(double unscaledSeconds) {
    unscaledDeltaSeconds = unscaledSeconds;
    deltaSeconds = unscaledSeconds * timeScale;
    timeSeconds += deltaSeconds;
    realSeconds += unscaledSeconds;
    ++frameCount;
}

void Time::Reset() {
    deltaSeconds = unscaledDeltaSeconds = timeSeconds = realSeconds = 0.0;
    timeScale = 1.0f;
    frameCount = 0;
}

}  // namespace engine
