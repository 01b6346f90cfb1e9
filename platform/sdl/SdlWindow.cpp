/*
 * Opens the game's SDL window, fits it to a display, turns SDL's events into the game's own
 * InputEvent list and paces the frames. Poll drains SDL's queue through Translate, which appends
 * at most one InputEvent per SDL event and keeps finger numbers, the minimised state and the
 * redraw request between calls. WaitForNextFrame and WaitForEvent share lastFrameCounter_, so
 * calls to the two can alternate and each returns the seconds since the last one ended. The window
 * object owns both the SDL window and the SDL subsystems that were started for it, and gives them
 * up together in its destructor.
 */
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cstdint>

#include "platform/sdl/SdlAccelerometer.h"
#include "platform/sdl/SdlLog.h"

namespace platform::sdl {
namespace {

// Several SDL keys may share one Key. Whatever is not listed becomes Key::Unknown, which Translate
// drops, so a new key needs a case here before the game can receive it.
Key KeyFrom(SDL_Keycode code) {
    switch (code) {
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_w: return Key::W;
        case SDLK_s: return Key::S;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;  // a phone's back button arrives as AC_BACK
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return Key::Unknown;
    }
}

// Leaves pointerId at InputEvent's default; the finger branch of Translate overwrites it, the
// mouse branches do not.
InputEvent Pointer(InputEvent::Type type, float x, float y) {
    InputEvent event;
    event.type = type;
    event.position = {x, y};
    return event;
}

}  // namespace

// Returns null after logging the reason when video or the window fails; a failed optional
// subsystem is passed over silently.
std::unique_ptr<SdlWindow> SdlWindow::Create(int width, int height, ILog* log) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        WriteLog(log, LogLevel::Error, std::string("SDL video could not start: ") + SDL_GetError());
        return nullptr;
    }
    // Collects the flags that really started. SDL counts starts per subsystem, so each one must be
    // quit exactly as often as it was started.
    uint32_t subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    // Optional: a desktop may lack sensors, haptics or controllers, and the game runs without them.
    for (uint32_t optional : {SDL_INIT_SENSOR, SDL_INIT_HAPTIC, SDL_INIT_GAMECONTROLLER}) {
        if (SDL_InitSubSystem(optional) == 0) subsystems |= optional;
    }
    SDL_Window* window = SDL_CreateWindow("Tobrelin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        // SDL_GetError is read before the clean-up because later SDL calls can replace the
        // message.
        WriteLog(log, LogLevel::Error, std::string("window could not open: ") + SDL_GetError());
        SDL_QuitSubSystem(subsystems);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, subsystems));
}

SdlWindow::~SdlWindow() {
    // The window has to go while the video subsystem is still running, hence before the quit.
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(subsystems_);
}

// Computes the position and size of the window's content, leaving room for the frame around it. A
// size that fits is only centred; a larger one is shrunk in proportion. With a usable area of
// 1920x1040 at 0,0 and a 30 pixel title bar, the room is 1920x1010, so 720x1280 becomes 568x1010
// at x 676, y 30.
WindowPlacement PlaceWindow(const SDL_Rect& usable, const WindowBorders& borders, int width, int height) {
    const int roomWidth = usable.w - borders.left - borders.right;
    const int roomHeight = usable.h - borders.top - borders.bottom;
    // At least 1 in each direction, which also keeps the divisions below from dividing by zero.
    WindowPlacement placed{0, 0, std::max(width, 1), std::max(height, 1)};
    if (roomWidth <= 0 || roomHeight <= 0) {
        placed.x = usable.x + borders.left;
        placed.y = usable.y + borders.top;
        return placed;  // no usable area reported: keep the size
    }
    if (placed.width > roomWidth || placed.height > roomHeight) {
        // The tighter side fills the room; the other keeps the shape, rounded down so it fits.
        const int64_t w = placed.width, h = placed.height;
        // Compares w/h with roomWidth/roomHeight by cross-multiplying, which avoids fractions;
        // true means the width is the tighter side. The 64-bit operands keep the products from
        // overflowing an int.
        if (w * roomHeight > h * roomWidth) {
            placed.width = roomWidth;
            // A very flat shape could round down to 0, so one pixel is kept.
            placed.height = static_cast<int>(std::max<int64_t>(1, h * roomWidth / w));
        } else {
            placed.height = roomHeight;
            placed.width = static_cast<int>(std::max<int64_t>(1, w * roomHeight / h));
        }
    }
    placed.x = usable.x + borders.left + (roomWidth - placed.width) / 2;
    placed.y = usable.y + borders.top + (roomHeight - placed.height) / 2;
    return placed;
}

// Applies PlaceWindow to the display the window is on, or to display 0 when SDL cannot tell. If
// the usable bounds are unavailable the full display bounds serve, and failing both an empty
// rectangle makes PlaceWindow keep the requested size.
WindowPlacement SdlWindow::FitToDisplay(SDL_Window* window, int width, int height) {
    const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 && SDL_GetDisplayBounds(display, &usable) != 0) {
        usable = {0, 0, 0, 0};
    }
    WindowBorders borders;
    // SDL's argument order is top, left, bottom, right.
    if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0) {
        borders = {};  // no window manager frame (or it is not known yet)
    }
    const WindowPlacement placed = PlaceWindow(usable, borders, width, height);
    SDL_SetWindowSize(window, placed.width, placed.height);
    // Without known bounds the window stays where it is, and the returned x and y are then not
    // applied.
    if (usable.w > 0 && usable.h > 0) SDL_SetWindowPosition(window, placed.x, placed.y);
    return placed;
}

// Appends to events without clearing it, so earlier entries stay in front.
void SdlWindow::Poll(std::vector<InputEvent>& events) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Translate(event, events);
}

// Maps SDL's finger id to a small number from 1 up that stays the same until the finger lifts; 0
// means the finger is not tracked.
int SdlWindow::PointerOfFinger(int64_t sdlId, bool touchingDown) {
    for (const Finger& f : fingers_) {
        if (f.sdlId == sdlId) return f.pointerId;
    }
    // Only a touch-down may claim a number. A finger refused because the table is full therefore
    // stays ignored, moves and lift included, until it touches again.
    if (!touchingDown || fingers_.size() >= MAX_FINGERS) return 0;
    // Takes the lowest free number: with 1 and 2 down, lifting 1 lets the next finger become 1
    // while the other remains 2.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.pointerId == id; })) ++id;
    fingers_.push_back({sdlId, id});
    return id;
}

void SdlWindow::Translate(const SDL_Event& event, std::vector<InputEvent>& events) {
    switch (event.type) {
        case SDL_QUIT: {
            InputEvent input;
            input.type = InputEvent::Type::Quit;
            events.push_back(input);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes mouse events out of touches; the finger cases report those already,
            // so letting them through would count each touch twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            events.push_back(Pointer(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                                       : InputEvent::Type::PointerUp,
                                     static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // A phone only knows moves of a finger that touches, so hovering is not reported.
            if (event.motion.which == SDL_TOUCH_MOUSEID || (event.motion.state & SDL_BUTTON_LMASK) == 0) break;
            events.push_back(Pointer(InputEvent::Type::PointerMove, static_cast<float>(event.motion.x),
                                     static_cast<float>(event.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int64_t finger = static_cast<int64_t>(event.tfinger.fingerId);
            const int pointer = PointerOfFinger(finger, event.type == SDL_FINGERDOWN);
            if (pointer == 0) break;
            // Fingers come as fractions of the game's area: of the window, or of the renderer's
            // logical size when a game larger than the display is drawn scaled down.
            int width = 0, height = 0;
            // The window size is the fallback when there is no renderer or it has no logical size.
            SDL_GetWindowSize(window_, &width, &height);
            if (SDL_Renderer* renderer = SDL_GetRenderer(window_)) {
                int logicalWidth = 0, logicalHeight = 0;
                SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
                if (logicalWidth > 0 && logicalHeight > 0) {
                    width = logicalWidth;
                    height = logicalHeight;
                }
            }
            const InputEvent::Type type = event.type == SDL_FINGERDOWN   ? InputEvent::Type::PointerDown
                                          : event.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                                       : InputEvent::Type::PointerMove;
            // The number was looked up above, so the PointerUp still carries it although the entry
            // is released here for the next finger.
            if (event.type == SDL_FINGERUP) {
                fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                              [finger](const Finger& f) { return f.sdlId == finger; }),
                               fingers_.end());
            }
            // Scales the fraction to the game's units: 0.25 across a width of 800 gives 200.
            InputEvent input = Pointer(type, event.tfinger.x * static_cast<float>(width),
                                       event.tfinger.y * static_cast<float>(height));
            input.pointerId = pointer;
            events.push_back(input);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is not filtered, so a held key can give several KeyDown events before
            // its KeyUp.
            const Key key = KeyFrom(event.key.keysym.sym);
            if (key == Key::Unknown) break;
            const bool down = event.type == SDL_KEYDOWN;
            // Mapped keys go to the accelerometer as well as to the event list; it does not
            // consume them.
            if (accelerometer_ != nullptr) accelerometer_->OnKey(key, down);
            InputEvent input;
            input.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            input.key = key;
            events.push_back(input);
            break;
        }
        case SDL_TEXTINPUT: {
            InputEvent input;
            input.type = InputEvent::Type::Text;
            input.text = event.text.text;
            events.push_back(input);
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND: {
            InputEvent input;
            input.type = InputEvent::Type::Pause;
            // For Pause events, true means the game is leaving the screen and false that it is
            // back.
            input.flag = event.type == SDL_APP_WILLENTERBACKGROUND;
            events.push_back(input);
            break;
        }
        case SDL_WINDOWEVENT: {
            InputEvent input;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input.type = InputEvent::Type::Focus;
                    input.flag = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    events.push_back(input);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // No input event here: the request is only remembered in redrawRequested_.
                case SDL_WINDOWEVENT_SHOWN: redrawRequested_ = true; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Remembered so that the matching restore, and no other, sends the Pause with
                    // flag false.
                    minimised_ = true;
                    input.type = InputEvent::Type::Pause;
                    input.flag = true;
                    events.push_back(input);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    redrawRequested_ = true;
                    // Restoring from maximised also sends this; only a minimised window was paused.
                    if (!minimised_) break;
                    minimised_ = false;
                    input.type = InputEvent::Type::Pause;
                    input.flag = false;
                    events.push_back(input);
                    break;
                default: break;
            }
            break;
        }
        default: break;
    }
}

// The counter must lie in the past, since the subtraction is unsigned and would wrap round to a
// huge value.
double SdlWindow::Since(uint64_t counter) const {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Sleeps until one period after the previous frame's start and returns the seconds between the two
// starts. A targetFps of 0 or less does not wait at all.
double SdlWindow::WaitForNextFrame(int targetFps) {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    if (targetFps > 0) {
        const uint64_t period = frequency / static_cast<uint64_t>(targetFps);
        uint64_t now = SDL_GetPerformanceCounter();
        // Due a period after the previous frame began (a slow frame starts the next one at once).
        nextFrameCounter_ = lastFrameCounter_ + period;
        // Sleeps in whole milliseconds, rounded up, and never spins: a frame starts less than a
        // millisecond late.
        while (now < nextFrameCounter_) {
            // Adding frequency - 1 rounds up. At 1000000 ticks a second and 60 fps the period is
            // 16666; with 4000 ticks used, 12666 remain, which gives 13 ms.
            const uint64_t milliseconds = ((nextFrameCounter_ - now) * 1000 + frequency - 1) / frequency;
            SDL_Delay(static_cast<Uint32>(milliseconds));
            now = SDL_GetPerformanceCounter();
        }
        nextFrameCounter_ += period;
    } else {
        nextFrameCounter_ = 0;
    }
    // Read once after the sleep and used both for the result and as the new start, so no time is
    // lost between frames.
    const uint64_t now = SDL_GetPerformanceCounter();
    const double deltaSeconds = static_cast<double>(now - lastFrameCounter_) / static_cast<double>(frequency);
    lastFrameCounter_ = now;
    return deltaSeconds;
}

// Waits for input for as long as maxSeconds allows, counted from the previous frame's start and
// not from this call; if that time has passed it returns at once.
double SdlWindow::WaitForEvent(double maxSeconds) {
    const double remaining = maxSeconds - Since(lastFrameCounter_);
    // The null pointer leaves the event in SDL's queue for Poll to fetch. The extra millisecond
    // makes up for the truncation: 0.0125 s gives 12 + 1 = 13 ms, and a remainder under 1 ms still
    // waits instead of becoming 0.
    if (remaining > 0.0) SDL_WaitEventTimeout(nullptr, static_cast<int>(remaining * 1000.0) + 1);
    nextFrameCounter_ = 0;  // the running schedule starts afresh on return
    const uint64_t now = SDL_GetPerformanceCounter();
    const double deltaSeconds =
        static_cast<double>(now - lastFrameCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrameCounter_ = now;
    return deltaSeconds;
}

}  // namespace platform::sdl
