/*
 * Pushes made-up SDL events at a window on the dummy driver and checks the platform events that
 * Poll turns them into. The fixture's builders fill in an SDL_Event, Send queues it and drains the
 * window at once, and the returned list holds the translation. Poll keeps state between calls,
 * such as fingers that are down and a pause that has begun, so the order of the sends within a
 * test matters. The remaining tests cover key-driven tilt, a renderer attached to the window,
 * resizing and frame pacing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlAccelerometer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/platform/sdl/SdlTestSupport.h"

using platform::InputEvent;
using platform::Key;
using platform::sdl::SdlAccelerometer;
using platform::sdl::SdlWindow;
using Type = InputEvent::Type;

namespace {

class SdlWindowTest : public testing::Test {
protected:
    void SetUp() override {
        sdltest::UseDummyDrivers();
        window = SdlWindow::Create(320, 480);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        window->SetAccelerometer(&accelerometer);
        Drain();  // the window's own start-up events
    }

    std::vector<InputEvent> Drain() {
        std::vector<InputEvent> events;
        window->Poll(events);
        return events;
    }

    std::vector<InputEvent> Send(const SDL_Event& event) {
        SDL_Event copy = event;
        // SDL_PushEvent takes a non-const pointer, hence the copy. It returns 1 when the event was
        // queued, 0 when a filter dropped it and a negative value on error.
        EXPECT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
        return Drain();
    }

    SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union, and motion and button events lay out their coordinates
        // differently. Motion carries a mask of held buttons instead of a single button, so
        // passing 0 as button makes a hover.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
            event.motion.state = button == SDL_BUTTON_LEFT ? SDL_BUTTON_LMASK : 0;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = button;
            event.button.which = which;
        }
        // windowID sits at the same place in the motion and button structures, so this one
        // assignment serves both.
        event.button.windowID = SDL_GetWindowID(window->Handle());
        return event;
    }

    SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        // Finger positions are fractions of the window, not pixels: (0.5, 0.25) on 320 x 480 is
        // (160, 120).
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    SDL_Event KeyEvent(Uint32 type, SDL_Keycode code) {
        SDL_Event event{};
        event.type = type;
        // Only the key code is filled in; the scancode stays 0, so the tests depend on mapping by
        // code.
        event.key.keysym.sym = code;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return event;
    }

    SDL_Event WindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.windowID = SDL_GetWindowID(window->Handle());
        return event;
    }

    // Declared before window, which is given its address, so that it is destroyed after the
    // window.
    SdlAccelerometer accelerometer;
    std::unique_ptr<SdlWindow> window;
};

void ExpectOne(const std::vector<InputEvent>& events, Type type, float x = 0, float y = 0) {
    // A wrong count leaves only this helper, before events[0] is touched; the calling test carries
    // on.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, type);
    EXPECT_FLOAT_EQ(events[0].position.x, x);
    EXPECT_FLOAT_EQ(events[0].position.y, y);
}

}  // namespace

TEST_F(SdlWindowTest, MouseButtonsBecomePointerEventsAndHoverIsIgnored) {
    ExpectOne(Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)), Type::PointerDown, 10, 20);
    ExpectOne(Send(Mouse(SDL_MOUSEMOTION, 15, 25)), Type::PointerMove, 15, 25);
    ExpectOne(Send(Mouse(SDL_MOUSEBUTTONUP, 16, 26)), Type::PointerUp, 16, 26);
    EXPECT_TRUE(Send(Mouse(SDL_MOUSEMOTION, 40, 40, 0)).empty());                     // hover
    EXPECT_TRUE(Send(Mouse(SDL_MOUSEBUTTONDOWN, 40, 40, SDL_BUTTON_RIGHT)).empty());  // not a touch
    // SDL also makes mouse events out of touches and marks them with this id. Accepting them would
    // report a finger twice.
    EXPECT_TRUE(Send(Mouse(SDL_MOUSEBUTTONDOWN, 40, 40, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty());
}

TEST_F(SdlWindowTest, EveryFingerIsAPointerOfItsOwnInWindowPixels) {
    // The -1 turns a missing event into a failed comparison instead of a read from an empty list.
    const auto pointerOf = [](const std::vector<InputEvent>& events) { return events.empty() ? -1 : events[0].pointerId; };
    auto down7 = Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    ExpectOne(down7, Type::PointerDown, 160, 120);
    auto down8 = Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    ExpectOne(down8, Type::PointerDown, 288, 432);
    // SDL's ids 7 and 8 become the small numbers 1 and 2, in order of arrival. A finger keeps its
    // number until it lifts, so 8 is still 2 after 7 has gone.
    EXPECT_EQ(pointerOf(down7), 1);
    EXPECT_EQ(pointerOf(down8), 2);
    auto move8 = Send(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
    ExpectOne(move8, Type::PointerMove, 256, 384);
    EXPECT_EQ(pointerOf(move8), 2);
    auto up7 = Send(Finger(SDL_FINGERUP, 7, 1.0f, 1.0f));
    // A finger at the far corner gives 320 and 480, the full size, one past the last pixel.
    ExpectOne(up7, Type::PointerUp, 320, 480);
    EXPECT_EQ(pointerOf(up7), 1);
    EXPECT_TRUE(Send(Finger(SDL_FINGERMOTION, 7, 0.2f, 0.2f)).empty());  // no longer touching
    // A new finger takes the lowest number free; the mouse keeps its own.
    EXPECT_EQ(pointerOf(Send(Finger(SDL_FINGERDOWN, 9, 0.0f, 0.0f))), 1);
    EXPECT_EQ(pointerOf(Send(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f))), 2);
    EXPECT_EQ(pointerOf(Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20))), InputEvent::MOUSE_POINTER);
}

TEST_F(SdlWindowTest, KeysTextAndWindowStateBecomeEvents) {
    struct Case {
        Uint32 type;
        SDL_Keycode code;
        Key key;
    };
    // Several SDL keys may share one Key: the keypad's Enter counts as Enter, and the Back key
    // found on Android devices as Escape.
    for (const Case& c : {Case{SDL_KEYDOWN, SDLK_RETURN, Key::Enter}, Case{SDL_KEYUP, SDLK_KP_ENTER, Key::Enter},
                          Case{SDL_KEYDOWN, SDLK_ESCAPE, Key::Escape}, Case{SDL_KEYDOWN, SDLK_AC_BACK, Key::Escape},
                          Case{SDL_KEYDOWN, SDLK_BACKSPACE, Key::Backspace}, Case{SDL_KEYDOWN, SDLK_w, Key::W},
                          Case{SDL_KEYUP, SDLK_LEFT, Key::Left}, Case{SDL_KEYDOWN, SDLK_END, Key::End}}) {
        SCOPED_TRACE(c.code);
        const auto events = Send(KeyEvent(c.type, c.code));
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, c.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp);
        EXPECT_EQ(events[0].key, c.key);
    }
    // A key without a mapping produces no event at all.
    EXPECT_TRUE(Send(KeyEvent(SDL_KEYDOWN, SDLK_F5)).empty());

    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "é", sizeof(typed.text.text));
    auto events = Send(typed);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::Text);
    EXPECT_EQ(events[0].text, "é");

    struct WindowCase {
        Uint8 what;
        Type type;
        bool flag;
    };
    // The order matters: RESTORED ends a pause only if MINIMIZED began one. That is why the same
    // event sent once more after the loop yields nothing.
    for (const WindowCase& c : {WindowCase{SDL_WINDOWEVENT_FOCUS_LOST, Type::Focus, false},
                                WindowCase{SDL_WINDOWEVENT_FOCUS_GAINED, Type::Focus, true},
                                WindowCase{SDL_WINDOWEVENT_MINIMIZED, Type::Pause, true},
                                WindowCase{SDL_WINDOWEVENT_RESTORED, Type::Pause, false}}) {
        SCOPED_TRACE(static_cast<int>(c.what));
        events = Send(WindowEvent(c.what));
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, c.type);
        EXPECT_EQ(events[0].flag, c.flag);
    }
    EXPECT_TRUE(Send(WindowEvent(SDL_WINDOWEVENT_RESTORED)).empty());  // from maximised: no pause to end

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events = Send(quit);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::Quit);
}

TEST_F(SdlWindowTest, ArrowKeysTiltThroughTheAccelerometer) {
    // The readings below are meant to come from the keys alone, so the test stops if a real sensor
    // is present.
    ASSERT_FALSE(accelerometer.HasSensor());
    // The returned events are ignored here; what counts is that Poll also passes the key to the
    // accelerometer set in SetUp. Down holds z at 1, its release brings back 0, and W gives -1.
    Send(KeyEvent(SDL_KEYDOWN, SDLK_DOWN));
    EXPECT_EQ(accelerometer.Read().z, 1.0f);
    Send(KeyEvent(SDL_KEYUP, SDLK_DOWN));
    EXPECT_EQ(accelerometer.Read().z, 0.0f);
    Send(KeyEvent(SDL_KEYDOWN, SDLK_w));
    EXPECT_EQ(accelerometer.Read().z, -1.0f);
}

TEST_F(SdlWindowTest, RendererOnTheWindowDrawsAndFollowsResize) {
    auto renderer = platform::sdl::SdlRenderer::Create(window->Handle(), sdltest::AssetDir());
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->Width(), 320);
    EXPECT_EQ(renderer->Height(), 480);
    renderer->BeginFrame(platform::Color::Rgb(0xFF8000));
    renderer->EndFrame();
    {
        const sdltest::Pixels frame(renderer->ReadLastFrame());
        ASSERT_TRUE(frame.Valid());
        // 0xFF8000 has red 0xFF = 255 and green 0x80 = 128, so swapped channels would show.
        EXPECT_EQ(frame.At(100, 100).r, 255);
        EXPECT_EQ(frame.At(100, 100).g, 128);
    }

    renderer->Resize(480, 320);  // an orientation change
    EXPECT_EQ(renderer->Width(), 480);
    int width = 0, height = 0;
    SDL_GetWindowSize(window->Handle(), &width, &height);
    EXPECT_EQ(width, 480);
    EXPECT_EQ(height, 320);
    // Lets the window handle the events of its own size change before the next frame is drawn.
    Drain();
    renderer->BeginFrame(platform::Color::Black());
    renderer->EndFrame();
    const sdltest::Pixels frame(renderer->ReadLastFrame());
    ASSERT_TRUE(frame.Valid());
    EXPECT_EQ(frame.Width(), 480);
    EXPECT_EQ(frame.Height(), 320);
}

TEST_F(SdlWindowTest, SetSizeSwapsTheWindowShape) {
    window->SetSize(480, 320);
    int width = 0, height = 0;
    SDL_GetWindowSize(window->Handle(), &width, &height);
    EXPECT_EQ(width, 480);
    EXPECT_EQ(height, 320);
}

TEST_F(SdlWindowTest, FramePacingWaitsForTheTargetAndReportsRealTime) {
    // Sets the starting time for the measurements; its own result means nothing yet and is
    // dropped.
    window->WaitForNextFrame(0);
    for (int frame = 0; frame < 3; ++frame) {
        const double delta = window->WaitForNextFrame(50);
        // 50 frames a second is 0.02 s a frame, and the bound sits slightly lower for timer
        // rounding. The upper bound is loose so that a busy machine does not fail the test.
        EXPECT_GE(delta, 0.0199);
        EXPECT_LT(delta, 0.5);
    }
    // 30 ms already exceeds the 20 ms period, so the delta should be at least about 0.03 s, not
    // the nominal 0.02.
    SDL_Delay(30);  // a slow frame: no extra wait, the real time comes back
    const double late = window->WaitForNextFrame(50);
    EXPECT_GE(late, 0.029);
    EXPECT_LT(late, 0.5);
}
