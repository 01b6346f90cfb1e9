// The desktop window stays whole inside the display's usable area whatever shape the game asks for.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/platform/sdl/SdlTestSupport.h"

using platform::sdl::PlaceWindow;
using platform::sdl::SdlWindow;
using platform::sdl::WindowBorders;
using platform::sdl::WindowPlacement;

TEST(WindowPlacement, CentresInTheUsableAreaAndShrinksKeepingTheShape) {
    struct Case {
        const char* what;
        SDL_Rect usable;
        WindowBorders borders;
        int width, height;
        WindowPlacement expected;
    };
    // In the title bar case the borders take 34 px of height and 8 of width, leaving 1272 x 958. A
    // height of 960 shrinks to 958, and the width to 540 * 958 / 960 = 538 after rounding down.
    // Across, (1280 - 538 - 8) / 2 = 367 plus the left border gives x = 371; down, 32 + 30 gives y
    // = 62. Two cases have no sensible answer and fix a fallback: without a usable area the size
    // is kept at the origin, and a zero size becomes 1 x 1.
    const Case cases[] = {
        {"landscape turn on 1280 x 1024", {0, 0, 1280, 1024}, {}, 960, 540, {160, 242, 960, 540}},
        {"portrait home on 1280 x 1024", {0, 0, 1280, 1024}, {}, 540, 960, {370, 32, 540, 960}},
        {"title bar, frame and a top panel", {0, 32, 1280, 992}, {30, 4, 4, 4}, 540, 960, {371, 62, 538, 958}},
        {"wider than the display", {0, 0, 1280, 1024}, {}, 1920, 1080, {0, 152, 1280, 720}},
        {"taller than the display", {0, 0, 1920, 1050}, {}, 1080, 1920, {665, 0, 590, 1050}},
        {"second display to the right", {1920, 0, 1280, 1024}, {}, 960, 540, {2080, 242, 960, 540}},
        {"exactly the usable size", {0, 0, 960, 540}, {}, 960, 540, {0, 0, 960, 540}},
        {"no usable area known", {0, 0, 0, 0}, {}, 960, 540, {0, 0, 960, 540}},
        {"a zero size asked", {0, 0, 1280, 1024}, {}, 0, 0, {639, 511, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The placement describes the area inside the frame. The borders lie outside it, which is
        // why the checks below subtract them at the left and top and add them at the right and
        // bottom.
        const WindowPlacement placed = PlaceWindow(c.usable, c.borders, c.width, c.height);
        EXPECT_EQ(placed, c.expected) << placed.x << "," << placed.y << " " << placed.width << "x" << placed.height;
        // An empty usable area or a zero size leaves no bounds or shape to compare with, so those
        // cases end at the exact match above.
        if (c.usable.w <= 0 || c.width <= 0) continue;
        // Frame included, the window lies inside the usable area...
        EXPECT_GE(placed.x - c.borders.left, c.usable.x);
        EXPECT_GE(placed.y - c.borders.top, c.usable.y);
        EXPECT_LE(placed.x + placed.width + c.borders.right, c.usable.x + c.usable.w);
        EXPECT_LE(placed.y + placed.height + c.borders.bottom, c.usable.y + c.usable.h);
        // ...and keeps the game's shape to within the pixel lost in rounding down.
        EXPECT_LE(std::abs(static_cast<long>(placed.width) * c.height - static_cast<long>(placed.height) * c.width),
                  std::max(c.width, c.height));
    }
}

namespace {

class SdlWindowPlacement : public testing::Test {
protected:
    void SetUp() override {
        // The variables must be set before Create brings up SDL's video.
        sdltest::UseDummyDrivers();
        window = SdlWindow::Create(540, 960);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // SDL can answer this only once video is running, so it comes after Create.
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
        // Empties the queue of start-up events, so a later Drain returns only what a test caused.
        Drain();
    }
    std::vector<platform::InputEvent> Drain() {
        std::vector<platform::InputEvent> events;
        window->Poll(events);
        return events;
    }
    SDL_Rect WindowRect() {
        SDL_Rect r{};
        SDL_GetWindowPosition(window->Handle(), &r.x, &r.y);
        SDL_GetWindowSize(window->Handle(), &r.w, &r.h);
        return r;
    }
    // Right and bottom edges are exclusive, so a window that exactly fills the usable area still
    // counts as on the display.
    bool OnDisplay(const SDL_Rect& r) const {
        return r.x >= usable.x && r.y >= usable.y && r.x + r.w <= usable.x + usable.w && r.y + r.h <= usable.y + usable.h;
    }

    std::unique_ptr<SdlWindow> window;
    SDL_Rect usable{};
};

}  // namespace

TEST_F(SdlWindowPlacement, EveryShapeChangeKeepsTheWindowWholeOnTheDisplay) {
    // Whatever the dummy display's size, ask for shapes that fit and shapes that do not.
    const std::pair<int, int> shapes[] = {{usable.w / 2, usable.h / 2}, {usable.h / 2, usable.w / 2},
                                          {usable.w * 2, usable.h}, {usable.w / 2, usable.h * 3}};
    // On a borderless 1024 x 768 area, for example, the first two shapes are 512 x 384 and 384 x
    // 512 and fit as they are. The third, 2048 x 768, shrinks to 1024 x 384, and the last, 512 x
    // 2304, to 170 x 768.
    for (const auto& [width, height] : shapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const WindowPlacement placed = SdlWindow::FitToDisplay(window->Handle(), width, height);
        const SDL_Rect r = WindowRect();
        // Compares the returned placement with what SDL reports for the real window, so that the
        // two cannot drift apart.
        EXPECT_EQ(r.w, placed.width);
        EXPECT_EQ(r.h, placed.height);
        EXPECT_TRUE(OnDisplay(r)) << r.x << "," << r.y << " " << r.w << "x" << r.h;
        // An odd remainder cannot be halved evenly, hence the one pixel of tolerance.
        EXPECT_LE(std::abs(r.x - usable.x - (usable.w - r.w) / 2), 1) << "centred across";
        EXPECT_LE(std::abs(r.y - usable.y - (usable.h - r.h) / 2), 1) << "centred down";
    }
}

TEST_F(SdlWindowPlacement, AGameTooLargeForTheDisplayKeepsItsSizeAndTapsLandInIt) {
    auto renderer = platform::sdl::SdlRenderer::Create(window->Handle(), sdltest::AssetDir());
    ASSERT_NE(renderer, nullptr);
    const int width = usable.w * 2, height = usable.h;  // twice too wide
    renderer->Resize(width, height);
    Drain();
    EXPECT_EQ(renderer->Width(), width) << "the game's size stays as asked";
    EXPECT_EQ(renderer->Height(), height);
    const SDL_Rect r = WindowRect();
    EXPECT_TRUE(OnDisplay(r));
    EXPECT_EQ(r.w, usable.w);
    // Being twice too wide halves both sides: on a 1024 x 768 area the game is 2048 x 768 and the
    // window 1024 x 384.
    EXPECT_EQ(r.h, usable.h / 2);
    renderer->BeginFrame(platform::Color::Black());
    renderer->EndFrame();
    const sdltest::Pixels frame(renderer->ReadLastFrame());
    ASSERT_TRUE(frame.Valid());
    EXPECT_EQ(frame.Width(), width) << "the frame does not follow the smaller window";
    EXPECT_EQ(frame.Height(), height);

    // A click in the middle of the window is the middle of the game.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.windowID = SDL_GetWindowID(window->Handle());
    click.button.button = SDL_BUTTON_LEFT;
    // Mouse positions arrive in window pixels and must come out in game pixels: (512, 192) in the
    // example above becomes (1024, 384). A window pixel covers two game pixels, so the checks
    // allow an error of 3.
    click.button.x = r.w / 2;
    click.button.y = r.h / 2;
    ASSERT_EQ(SDL_PushEvent(&click), 1);
    const auto events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(events[0].position.x, width / 2.0f, 3.0f);
    EXPECT_NEAR(events[0].position.y, height / 2.0f, 3.0f);

    // So is a finger there (fingers come as fractions of the game's area).
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.windowID = SDL_GetWindowID(window->Handle());
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    ASSERT_EQ(SDL_PushEvent(&finger), 1);
    // SDL_PushEvent copies the event, so the same variable can be reused. The release is queued
    // before draining so that the finger does not stay down, and the press is the first event read
    // back.
    finger.type = SDL_FINGERUP;
    ASSERT_EQ(SDL_PushEvent(&finger), 1);
    const auto touches = Drain();
    ASSERT_FALSE(touches.empty());
    EXPECT_NEAR(touches[0].position.x, width / 2.0f, 3.0f);
    EXPECT_NEAR(touches[0].position.y, height / 2.0f, 3.0f);

    // Back to a shape that fits: drawn one to one again.
    renderer->Resize(usable.h / 2, usable.w / 2);
    Drain();
    // The window is now as wide as the game itself, so the earlier reduction must not linger.
    EXPECT_EQ(WindowRect().w, usable.h / 2);
    renderer->BeginFrame(platform::Color::Black());
    renderer->EndFrame();
    const sdltest::Pixels fitted(renderer->ReadLastFrame());
    ASSERT_TRUE(fitted.Valid());
    EXPECT_EQ(fitted.Width(), usable.h / 2);
    EXPECT_EQ(fitted.Height(), usable.w / 2);
}
