#pragma once
// The desktop window: SDL start-up, events turned into the platform's input events, frame pacing.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ILog.h"
#include "platform/InputEvent.h"

namespace platform::sdl {

class SdlAccelerometer;

/// Where a window goes: the top-left corner of its drawing area on the desktop, and its size.
struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowPlacement&) const = default;
};

/// The window frame's thickness on each side (title bar on top); zero when there is none.
struct WindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

/// A drawing area of width x height, frame included, centred in the display's usable area; scaled
/// down to the largest size of the same shape when it does not fit (never up).
WindowPlacement PlaceWindow(const SDL_Rect& usable, const WindowBorders& borders, int width, int height);

class SdlWindow {
public:
    /// Starts SDL video and events (sensors, haptics and game controllers when available) and opens
    /// a resizable window titled "Tobrelin"; nullptr when there is no video. Quits what it started.
    static std::unique_ptr<SdlWindow> Create(int width, int height, ILog* log = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Appends the events that arrived since the last call. Touch-made mouse events are skipped (the
    /// finger events stand for them). Every finger is a pointer of its own, numbered from 1 (the
    /// lowest number free when it touches down) while it touches.
    void Poll(std::vector<InputEvent>& events);
    /// Set when an orientation change swaps width and height; see FitToDisplay.
    void SetSize(int width, int height) { FitToDisplay(window_, width, height); }
    /// Sizes and centres the window inside the usable area of the display it is on (PlaceWindow)
    /// and returns where it went: width x height, or smaller in the same shape when that does not fit.
    static WindowPlacement FitToDisplay(SDL_Window* window, int width, int height);
    /// Receives every key change so the keyboard can tilt the phone; not owned, may be null.
    void SetAccelerometer(SdlAccelerometer* accelerometer) { accelerometer_ = accelerometer; }

    /// Sleeps until 1/targetFps after the previous call returned (less than a millisecond more) and gives the real seconds since the previous call returned
    /// (the first call measures from creation). It sleeps and never spins. targetFps <= 0 does not wait.
    double WaitForNextFrame(int targetFps);
    /// For a paused game: sleeps until an event arrives or maxSeconds pass, whichever is first (the
    /// event stays queued for Poll). Gives the real seconds since the previous frame, like WaitForNextFrame.
    double WaitForEvent(double maxSeconds);
    /// True once after the window was exposed, resized or restored: what it shows must be drawn again.
    bool TakeRedrawRequest() {
        const bool requested = redrawRequested_;
        redrawRequested_ = false;
        return requested;
    }

    SDL_Window* Handle() { return window_; }

private:
    SdlWindow(SDL_Window* window, uint32_t subsystems) : window_(window), subsystems_(subsystems) {}
    void Translate(const SDL_Event& event, std::vector<InputEvent>& events);

    SDL_Window* window_;
    uint32_t subsystems_;  ///< what Create initialised, for SDL_QuitSubSystem
    SdlAccelerometer* accelerometer_ = nullptr;
    /// Fingers that touch now: SDL's finger id and the pointer id it was given.
    struct Finger {
        int64_t sdlId = 0;
        int pointerId = 0;
    };
    /// More fingers than this at once are ignored.
    static constexpr size_t MAX_FINGERS = 10;
    int PointerOfFinger(int64_t sdlId, bool touchingDown);
    std::vector<Finger> fingers_;
    bool minimised_ = false;
    bool redrawRequested_ = false;
    double Since(uint64_t counter) const;
    uint64_t lastFrameCounter_ = SDL_GetPerformanceCounter();
    uint64_t nextFrameCounter_ = 0;  ///< when the next frame is due; 0: at once
};

}  // namespace platform::sdl
