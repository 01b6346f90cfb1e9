#pragma once
#include <cstdint>

namespace engine {

/// The frame clock. Game time is scaled by timeScale; real time is not. Read-only for the game
/// apart from the scale; the engine advances it once at the start of every frame it runs, so
/// neither clock moves while the app is paused (the device's date and wall clock do).
class Time {
public:
    static float DeltaTime() { return static_cast<float>(deltaSeconds); }
    static float UnscaledDeltaTime() { return static_cast<float>(unscaledDeltaSeconds); }
    static double Now() { return timeSeconds; }                 ///< game time since start, scaled
    static double RealtimeSinceStartup() { return realSeconds; }  ///< unscaled time run since start
    static float TimeScale() { return timeScale; }
    static void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }
    static int64_t FrameCount() { return frameCount; }

    /// Tolerance for comparing clock times: summed frame lengths drift by rounding, so a wait or
    /// tween due within this much counts as due.
    static constexpr double EPSILON_SECONDS = 1e-6;

    /// Engine only: starts a new frame of the given real length.
    static void Advance(double unscaledSeconds);
    /// Engine only: back to time zero (a new engine instance).
    static void Reset();

private:
    static inline double deltaSeconds = 0.0;
    static inline double unscaledDeltaSeconds = 0.0;
    static inline double timeSeconds = 0.0;
    static inline double realSeconds = 0.0;
    static inline float timeScale = 1.0f;
    static inline int64_t frameCount = 0;
};

}  // namespace engine
