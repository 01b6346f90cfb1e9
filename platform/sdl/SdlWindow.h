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
    /// Set when an orientation change swaps width and height.
    void SetSize(int width, int height);
    /// Receives every key change so the keyboard can tilt the phone; not owned, may be null.
    void SetAccelerometer(SdlAccelerometer* accelerometer) { accelerometer_ = accelerometer; }

    /// Sleeps until 1/targetFps after the previous call returned and gives the real seconds between
    /// the two calls (the first call measures from creation). targetFps <= 0 does not wait.
    double WaitForNextFrame(int targetFps);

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
    uint64_t lastFrameCounter_ = SDL_GetPerformanceCounter();
};

}  // namespace platform::sdl
