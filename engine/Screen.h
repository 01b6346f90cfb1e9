#pragma once
// Screen orientation, size and frame-rate target. On the desktop the window takes the shape of
// the orientation.

namespace engine {

enum class Orientation { Portrait, LandscapeLeft };

class Screen {
public:
    static int Width();
    static int Height();
    static Orientation GetOrientation() { return orientation; }
    /// Turns the screen; the output is resized so its long side follows the orientation.
    static void SetOrientation(Orientation value);
    static int TargetFrameRate() { return targetFrameRate; }
    static void SetTargetFrameRate(int fps) { targetFrameRate = fps > 0 ? fps : 60; }

private:
    static inline Orientation orientation = Orientation::Portrait;
    static inline int targetFrameRate = 60;
};

const char* OrientationName(Orientation orientation);

}  // namespace engine
