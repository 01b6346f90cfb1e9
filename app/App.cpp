/*
 * Turns the command-line options into a running game and an exit status. Run checks the script and
 * the data folder, then Start builds the services, the settings and the engine, in that order,
 * because each needs the one before. Scripts and the interactive loop both move time through
 * StepFrame. services_ holds plain pointers to objects that App owns, so these must outlive the
 * engine, and the destructor takes things down in a fixed order for that reason.
 */
#include "App.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "AdOverlay.h"
#include "NodeQuery.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "game/Game.h"
#include "platform/headless/HeadlessDevices.h"
#include "platform/posix/PosixStorage.h"
#include "platform/sdl/DesktopNotifications.h"
#include "platform/sdl/SdlAccelerometer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlHttp.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace app {
namespace {

// Follows the Linux link to the running program. If it cannot be read, "." makes the asset paths
// relative to the working directory.
std::string ExecutableDir() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

/// The assets beside the executable (a build folder), else where an installed game keeps them.
std::string DefaultAssetDir() {
    const std::string beside = ExecutableDir() + "/assets";
#ifdef TOBRELIN_INSTALLED_ASSETS
    // The macro must be a string literal, since it is joined to "/" by the compiler, and it is a
    // path relative to the executable's folder. It is used only if it exists and the folder beside
    // the executable does not; with neither present, the path beside is returned and Start names
    // it in its error.
    const std::string installed = ExecutableDir() + "/" TOBRELIN_INSTALLED_ASSETS;
    if (!std::filesystem::is_directory(beside) && std::filesystem::is_directory(installed)) return installed;
#endif
    return beside;
}

/// The data folder named on the command line must be a folder, or one that can be made.
bool PrepareDataDir(const std::string& dir, std::string& error) {
    std::error_code code;
    const auto status = std::filesystem::status(dir, code);
    if (std::filesystem::exists(status)) {
        if (std::filesystem::is_directory(status)) return true;
        error = "'" + dir + "' is a file, not a folder";
        return false;
    }
    // create_directories also returns false, with no error, when there was nothing left to make,
    // so false alone is not a failure and the code has to be set too.
    if (!std::filesystem::create_directories(dir, code) && code) {
        error = "cannot make the folder '" + dir + "': " + code.message();
        return false;
    }
    return true;
}

// Only works out a path and creates nothing. A variable that is set but empty counts as unset:
// with an empty XDG_DATA_HOME and HOME as /home/me the result is /home/me/.local/share/tobrelin.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tobrelin";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tobrelin";
    return "./tobrelin-data";
}

}  // namespace

// A scripted tilt replaces the whole vector, with x and y at zero. Nothing clears scriptedZ again,
// so after the first tilt command the device's reading no longer counts.
platform::Vec3 App::TiltOverride::Read() {
    platform::Vec3 value = device ? device->Read() : platform::Vec3{};
    if (scriptedZ) value = {0.0f, 0.0f, *scriptedZ};
    return value;
}

// The lock is held through the queue's Post, so the engine cannot be detached between the test and
// the use. The mutex is not recursive: nothing called from here may come back into this dispatcher
// on the same thread.
void App::QueueDispatcher::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    if (engine_) engine_->Queue().Post(std::move(action));
}

void App::QueueDispatcher::Attach(engine::Engine* engine) {
    std::lock_guard lock(mutex_);
    engine_ = engine;
}

// Members are initialised in the order of their declaration, so options_ must stay declared before
// log_. The path is read from options_ because the parameter has already been moved from.
App::App(Options options) : options_(std::move(options)), log_(options_.logPath) {}

App::~App() {
    // The worker threads end first (the web client's and the ad networks' deliveries) and nothing
    // reaches the queue after that, so no thread posts into an engine that is going. Then the engine
    // flushes the settings and tears the scenes down while every service still exists.
    if (sdlHttp_) sdlHttp_->Shutdown();
    // These pointers are null when Run ended before Start made the services, for instance after a
    // script error.
    if (ads_) ads_->StopDelivery();
    if (secondAds_) secondAds_->StopDelivery();
    dispatcher_.Detach();
    engine_.reset();
    // The sink points at log_, a member that dies right after this body, so it has to be cleared.
    // It goes last so that the engine can still log while it is torn down.
    engine::Log::SetSink(nullptr);
}

bool App::StartHeadless(std::string& error) {
    renderer_ = platform::sdl::SdlRenderer::CreateOffscreen(options_.width, options_.height, assetDir_, &log_);
    if (!renderer_) {
        error = "could not create the offscreen renderer";
        return false;
    }
    headlessAccelerometer_ = std::make_unique<platform::headless::HeadlessAccelerometer>();
    headlessAudio_ = std::make_unique<platform::headless::HeadlessAudio>();
    headlessHaptics_ = std::make_unique<platform::headless::HeadlessHaptics>();
    // The client gets the dispatcher before any engine is attached to it; whatever is posted until
    // Start attaches one is dropped.
    headlessHttp_ = std::make_unique<platform::headless::HeadlessHttp>(dispatcher_);
    headlessHttp_->offline = options_.offline;
    headlessDevice_ = std::make_unique<platform::headless::HeadlessDevice>();
    notifications_ = std::make_unique<platform::sim::RecordingNotifications>();
    // The headless clock is virtual: it moves only as the script advances, from --now or from the
    // moment of the start.
    if (!options_.now) clock_.FixStartAt(clock_.UnixSeconds());
    // This option acts on the headless device only; StartWindow does not read it.
    if (options_.deviceLanguage) headlessDevice_->language = *options_.deviceLanguage;
    tilt_.device = headlessAccelerometer_.get();
    services_.audio = headlessAudio_.get();
    services_.haptics = headlessHaptics_.get();
    services_.http = headlessHttp_.get();
    services_.device = headlessDevice_.get();
    return true;
}

bool App::StartWindow(std::string& error) {
    window_ = platform::sdl::SdlWindow::Create(options_.width, options_.height, &log_);
    if (!window_) {
        error = "could not open a window (no display?); try --headless";
        return false;
    }
    // The renderer draws through the window's handle, so the window comes first. renderer_ is
    // declared after window_ and is therefore destroyed before it.
    renderer_ = platform::sdl::SdlRenderer::Create(window_->Handle(), assetDir_, &log_);
    if (!renderer_) {
        error = "could not create a renderer for the window";
        return false;
    }
    sdlAccelerometer_ = std::make_unique<platform::sdl::SdlAccelerometer>();
    window_->SetAccelerometer(sdlAccelerometer_.get());
    sdlAudio_ = std::make_unique<platform::sdl::SdlAudio>(assetDir_, &log_);
    sdlHaptics_ = std::make_unique<platform::sdl::SdlHaptics>();
    sdlHttp_ = std::make_unique<platform::sdl::SdlHttp>(dispatcher_, &log_);
    sdlDevice_ = std::make_unique<platform::sdl::SdlDevice>();
    auto desktop = std::make_unique<platform::sdl::DesktopNotifications>(clock_, &log_);
    // Keeps a typed pointer before ownership moves to notifications_, whose type is the base
    // class. It also tells StepFrame and RunInteractive which kind of notifications this run has,
    // as it stays null in headless runs.
    desktopNotifications_ = desktop.get();
    notifications_ = std::move(desktop);
    tilt_.device = sdlAccelerometer_.get();
    services_.audio = sdlAudio_.get();
    services_.haptics = sdlHaptics_.get();
    services_.http = sdlHttp_.get();
    if (options_.offline) {
        // --offline: every request fails at once, as in the headless runs.
        headlessHttp_ = std::make_unique<platform::headless::HeadlessHttp>(dispatcher_);
        headlessHttp_->offline = true;
        // The game now reaches only the offline client; the other one stays allocated and is still
        // shut down in the destructor.
        services_.http = headlessHttp_.get();
    }
    services_.device = sdlDevice_.get();
    return true;
}

// Each false return sets error and leaves App partly built, which the destructor's null checks
// allow for. Run must not step a frame after a failure.
bool App::Start(std::string& error) {
    engine::Log::SetSink(&log_);
    // An empty path means no log file was asked for, so only a named file that did not open stops
    // the start.
    if (!options_.logPath.empty() && !log_.IsOpen()) {
        error = "--log: cannot open '" + options_.logPath + "' for writing";
        return false;
    }
    assetDir_ = options_.assetDir.empty() ? DefaultAssetDir() : options_.assetDir;
    if (!std::filesystem::is_directory(assetDir_)) {
        error = "asset folder '" + assetDir_ + "' not found (use --assets DIR)";
        return false;
    }
    dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    storage_ = std::make_unique<platform::PosixStorage>(dataDir_);
    resources_ = std::make_unique<platform::FileResources>(assetDir_);
    // Comes before the seed, which is taken from the clock when none was given, so that --now also
    // decides that seed.
    if (options_.now) clock_.FixStart(*options_.now);
    const uint64_t seed = options_.seedGiven ? options_.seed : static_cast<uint64_t>(clock_.UnixSeconds());
    engine::Random::Seed(seed);
    // Both networks get their seed from the one base, mixed with different constants, so their
    // seeds differ and yet repeat when the base does.
    ads_ = std::make_unique<platform::sim::SimulatedMediation>("mediation", options_.ads, seed ^ 0xA11CE);
    secondAds_ = std::make_unique<platform::sim::SimulatedSecondNetwork>("second", options_.ads, seed ^ 0xB0B);

    // The chosen backend must succeed before the lines below, which dereference the renderer and
    // the notifications it made.
    if (!(options_.headless ? StartHeadless(error) : StartWindow(error))) return false;
    services_.renderer = renderer_.get();
    services_.accelerometer = &tilt_;
    notifications_->storage = storage_.get();
    services_.notifications = notifications_.get();
    services_.review = &review_;
    services_.ads = ads_.get();
    services_.secondAds = secondAds_.get();
    // The second network fills two roles: it serves ads and also answers for consent.
    services_.adConsent = secondAds_.get();
    services_.storage = storage_.get();
    services_.clock = &clock_;
    services_.resources = resources_.get();
    services_.log = &log_;

    settings_ = std::make_unique<engine::SettingsStore>(*storage_, &log_);
    // The settings are loaded before the engine is given them, so no game code sees unloaded
    // values.
    settings_->Load();
    engine_ = std::make_unique<engine::Engine>(services_, settings_.get());
    // From here on, work posted by other threads reaches the engine's queue instead of being
    // dropped.
    dispatcher_.Attach(engine_.get());
    engine::Screen::SetTargetFrameRate(60);
    engine::Log::Info("Tobrelin starting: assets " + assetDir_ + ", data " + dataDir_ +
                      (options_.headless ? ", headless" : ", window"));

    BuildAdOverlay();
    game::Game::RegisterScenes(engine_->Scenes());
    engine_->Scenes().LoadScene(game::Game::FirstScene());
    return true;
}

void App::BuildAdOverlay() {
    // The overlay only borrows both networks. App owns them, and the destructor ends the engine
    // while they still exist.
    AdOverlay::Build(engine_->Scenes(), {ads_.get(), secondAds_.get()});
}

// The device's clock and the simulated ad networks move on while the game is paused, as a phone's
// do while an app sleeps; the engine's frame itself then runs nothing of the game.
void App::StepFrame(double seconds, bool render) {
    // Headless runs have no window: their input comes from the script, which hands events straight
    // to the engine.
    if (window_) {
        windowEvents_.clear();
        window_->Poll(windowEvents_);
        for (const auto& e : windowEvents_) engine_->HandleEvent(e);
        if (window_->TakeRedrawRequest()) engine_->RequestRedraw();
    }
    // The clock and the networks move before the engine, so the game and the overlay see this
    // step's time and ad states in the same frame.
    clock_.Advance(seconds);
    ads_->Tick(seconds);
    secondAds_->Tick(seconds);
    review_.Tick();
    engine_->Frame(seconds, render);
    // Runs after the engine's frame, so reminders the game planned in it are already counted.
    if (desktopNotifications_) {
        desktopNotifications_->Tick();
    } else {
        notifications_->Flush();
    }
}

// Needs an open window, which Run checks before calling.
int App::RunInteractive() {
    while (!engine_->QuitRequested()) {
        double seconds = 0.0;
        if (engine_->IsPaused()) {
            // A paused game runs no game frames: it sleeps until an event comes (its return, a
            // quit) or a reminder falls due, and draws only if the window needs it.
            double wake = PAUSED_WAKE_SECONDS;
            // A negative value means that no reminder is pending. A reminder due in 2 s shortens
            // the wait to 2 s; one due in 30 s leaves it at 5 s.
            if (desktopNotifications_) {
                const double due = desktopNotifications_->SecondsUntilNextDue();
                if (due >= 0.0) wake = std::min(wake, due);
            }
            seconds = window_->WaitForEvent(wake);
            // The device clock keeps real time while the game sleeps.
            if (seconds > MAX_FRAME_SECONDS) clock_.Advance(seconds - MAX_FRAME_SECONDS);
        } else {
            seconds = window_->WaitForNextFrame(engine::Screen::TargetFrameRate());
        }
        // After a paused sleep of 3 s, 2.9 s have already gone to the clock above and the last 0.1
        // s goes through here, 3 s in total. In a running game a stall of 2 s becomes a step of
        // 0.1 s.
        StepFrame(std::min(seconds, MAX_FRAME_SECONDS), true);
    }
    return EXIT_DONE;
}

// Reports the script's line number and hands the status back, so a caller can report and leave in
// one return statement.
int App::Fail(int status, const ScriptCommand& command, const std::string& why) {
    std::cerr << "line " << command.line << ": " << why << "\n";
    return status;
}

// The int carries a platform::InputEvent::Type value and is cast back here. The event goes to the
// engine at once, not through windowEvents_, and commands that name no pointer act as the mouse.
void App::SendPointer(int type, platform::Vec2 screen, int pointerId) {
    platform::InputEvent e;
    e.type = static_cast<platform::InputEvent::Type>(type);
    e.position = screen;
    e.pointerId = pointerId;
    engine_->HandleEvent(e);
}

// Runs the commands in order and stops at the first that fails. On a failure keepRunning is left
// as it was, since Run looks at it only when the status is EXIT_DONE.
int App::RunScript(const std::vector<ScriptCommand>& commands, bool& keepRunning) {
    using Kind = ScriptCommand::Kind;
    using Type = platform::InputEvent::Type;
    NodeQuery query(*engine_);
    const bool render = !options_.headless;
    // Stops early once the game asks to quit, so a long wait does not hold up the end of the run.
    auto frames = [&](int count) {
        for (int i = 0; i < count && !engine_->QuitRequested(); ++i) StepFrame(FRAME_SECONDS, render);
    };

    for (const auto& c : commands) {
        if (engine_->QuitRequested()) break;
        switch (c.kind) {
            // Rounds to the nearest frame: 0.25 s is 15 frames, while 0.005 s is 0.3 of a frame
            // and runs none.
            case Kind::Wait: frames(static_cast<int>(c.number / FRAME_SECONDS + 0.5)); break;
            case Kind::Frames: frames(static_cast<int>(c.number)); break;
            case Kind::Tap: {
                engine::Node* node = query.Select(c.selector);
                if (!node || !NodeQuery::IsVisible(*node)) {
                    return Fail(EXIT_EXPECT_FAILED, c, "tap: no visible node matches '" + c.selector + "'");
                }
                platform::Vec2 at;
                if (!NodeQuery::PressPoint(*node, at)) {
                    return Fail(EXIT_EXPECT_FAILED, c, "tap: the middle of '" + c.selector + "' is off screen");
                }
                // Press and release fall in separate frames, so the game runs a frame with the
                // pointer held. Both use the point found before the press, even if the node moves
                // in between.
                SendPointer(static_cast<int>(Type::PointerDown), at);
                frames(1);
                SendPointer(static_cast<int>(Type::PointerUp), at);
                frames(1);
                break;
            }
            case Kind::Touch: {
                // One finger on each node, all down in one frame and all up in the next.
                std::vector<platform::Vec2> points;
                // All points are found before the first press, so a bad selector fails with no
                // finger down, and one press cannot shift the next target.
                for (const std::string& selector : c.selectors) {
                    engine::Node* node = query.Select(selector);
                    if (!node || !NodeQuery::IsVisible(*node)) {
                        return Fail(EXIT_EXPECT_FAILED, c, "touch: no visible node matches '" + selector + "'");
                    }
                    platform::Vec2 at;
                    if (!NodeQuery::PressPoint(*node, at)) {
                        return Fail(EXIT_EXPECT_FAILED, c, "touch: the middle of '" + selector + "' is off screen");
                    }
                    points.push_back(at);
                }
                for (size_t i = 0; i < points.size(); ++i) {
                    // Fingers are numbered from 1 in the order of the selectors, and the release
                    // loop uses the same numbers, so each release matches its press.
                    SendPointer(static_cast<int>(Type::PointerDown), points[i], static_cast<int>(i) + 1);
                }
                frames(1);
                for (size_t i = 0; i < points.size(); ++i) {
                    SendPointer(static_cast<int>(Type::PointerUp), points[i], static_cast<int>(i) + 1);
                }
                frames(1);
                break;
            }
            case Kind::Drag: {
                engine::Node* node = query.Select(c.selector);
                if (!node || !NodeQuery::IsVisible(*node)) {
                    return Fail(EXIT_EXPECT_FAILED, c, "drag: no visible node matches '" + c.selector + "'");
                }
                platform::Vec2 from;
                if (!NodeQuery::PressPoint(*node, from)) {
                    return Fail(EXIT_EXPECT_FAILED, c, "drag: the middle of '" + c.selector + "' is off screen");
                }
                // A drag of 0.5 s takes 30 moves. One of 0 s still takes one, which also keeps the
                // division below away from zero.
                const int steps = std::max(1, static_cast<int>(c.number / FRAME_SECONDS + 0.5));
                SendPointer(static_cast<int>(Type::PointerDown), from);
                frames(1);
                for (int i = 1; i <= steps; ++i) {
                    // Each position is worked out from the start point, so rounding does not build
                    // up. With dx 100 and 4 steps the moves land at 25, 50, 75 and 100, and the
                    // release repeats the last point.
                    const float k = static_cast<float>(i) / static_cast<float>(steps);
                    SendPointer(static_cast<int>(Type::PointerMove),
                                {from.x + static_cast<float>(c.dx) * k, from.y + static_cast<float>(c.dy) * k});
                    frames(1);
                }
                SendPointer(static_cast<int>(Type::PointerUp),
                            {from.x + static_cast<float>(c.dx), from.y + static_cast<float>(c.dy)});
                frames(1);
                break;
            }
            case Kind::Type: {
                engine::Node* node = query.Select(c.selector);
                auto* field = node ? node->GetComponent<engine::ui::InputField>() : nullptr;
                if (!field) return Fail(EXIT_EXPECT_FAILED, c, "type: no input field matches '" + c.selector + "'");
                // Like a touch, typing does not reach a game in the background.
                if (!engine_->IsPaused()) field->SetTextAsTyped(c.text);
                break;
            }
            case Kind::Select: {
                engine::Node* node = query.Select(c.selector);
                auto* dropdown = node ? node->GetComponent<engine::ui::Dropdown>() : nullptr;
                if (!dropdown) return Fail(EXIT_EXPECT_FAILED, c, "select: no drop-down list matches '" + c.selector + "'");
                // Indices count from 0, so a list of 3 options takes 0 to 2. The check stands
                // before the pause test, so an index past the end fails even while the game is
                // paused.
                if (static_cast<size_t>(c.number) >= dropdown->options.size()) {
                    return Fail(EXIT_EXPECT_FAILED, c,
                                "select: index " + std::to_string(static_cast<int>(c.number)) + " is past the " +
                                    std::to_string(dropdown->options.size()) + " options of '" + c.selector + "'");
                }
                if (!engine_->IsPaused()) dropdown->SetValue(static_cast<int>(c.number));
                break;
            }
            // Runs no frame: the new tilt is seen when the accelerometer is next read.
            case Kind::Tilt: tilt_.scriptedZ = static_cast<float>(c.number); break;
            case Kind::Focus: {
                platform::InputEvent focus;
                focus.type = Type::Focus;
                focus.flag = c.flag;
                platform::InputEvent pause;
                pause.type = Type::Pause;
                // One script flag makes two events with opposite flags: losing focus sends Focus
                // false and Pause true.
                pause.flag = !c.flag;
                // Losing focus pauses first; gaining it resumes first and then focuses.
                engine_->HandleEvent(c.flag ? pause : focus);
                engine_->HandleEvent(c.flag ? focus : pause);
                frames(1);
                break;
            }
            // Tests the state as the last command left it, without running a frame, so a change
            // that needs time must be waited for first.
            case Kind::Expect: {
                engine::Node* node = query.Select(c.selector);
                using E = ScriptCommand::Expectation;
                if (c.expectation == E::Visible && !(node && NodeQuery::IsVisible(*node))) {
                    return Fail(EXIT_EXPECT_FAILED, c,
                                "expect " + c.selector + " visible failed: " + (node ? "node is hidden" : "no such node"));
                }
                // A node that does not exist counts as hidden and passes.
                if (c.expectation == E::Hidden && node && NodeQuery::IsVisible(*node)) {
                    return Fail(EXIT_EXPECT_FAILED, c, "expect " + c.selector + " hidden failed: node is visible");
                }
                // The text must match exactly. Visibility is not tested, so a hidden node can
                // pass.
                if (c.expectation == E::Text) {
                    if (!node) return Fail(EXIT_EXPECT_FAILED, c, "expect " + c.selector + " text failed: no such node");
                    const std::string shown = NodeQuery::TextOf(*node);
                    if (shown != c.text) {
                        return Fail(EXIT_EXPECT_FAILED, c,
                                    "expect " + c.selector + " text=" + c.text + " failed: shows '" + shown + "'");
                    }
                }
                break;
            }
            case Kind::Dump: {
                const std::string json = query.Dump().dump(2);
                if (c.text.empty()) {
                    std::cout << json << std::endl;
                } else {
                    std::ofstream out(c.text);
                    out << json << "\n";
                    // The stream is tested after the write, so a file that could not be opened is
                    // caught here as well.
                    if (!out) return Fail(EXIT_BAD_USAGE, c, "dump: cannot write '" + c.text + "'");
                }
                break;
            }
            case Kind::Screenshot:
                // Draws now because headless frames run with rendering off, so without this the
                // picture would not show the current state.
                engine_->Render();
                if (!renderer_->SaveScreenshot(c.text)) {
                    return Fail(EXIT_BAD_USAGE, c, "screenshot: cannot write '" + c.text + "'");
                }
                break;
            case Kind::Quit:
                // Ends the session even with a window open; the commands after it are not run.
                keepRunning = false;
                engine_->RequestQuit();
                return EXIT_DONE;
        }
    }
    // A script that reaches its end in a window run hands over to the interactive loop, while a
    // headless run is finished.
    keepRunning = !options_.headless && !engine_->QuitRequested();
    return EXIT_DONE;
}

// Bad usage is found before Start, so a wrong script or data folder opens no window and loads no
// game.
int App::Run() {
    if (options_.help) {
        std::cout << Usage();
        return EXIT_DONE;
    }
    std::vector<ScriptCommand> commands;
    if (!options_.scriptPath.empty()) {
        std::string source;
        // A dash reads the script from standard input up to its end.
        if (options_.scriptPath == "-") {
            std::ostringstream in;
            in << std::cin.rdbuf();
            source = in.str();
        } else {
            std::error_code ignored;
            // On Linux a file stream can open a folder without an error and then read nothing from
            // it, which would pass for an empty script.
            if (std::filesystem::is_directory(options_.scriptPath, ignored)) {
                std::cerr << "--script: '" << options_.scriptPath << "' is a folder, not a script file\n";
                return EXIT_BAD_USAGE;
            }
            std::ifstream in(options_.scriptPath);
            if (!in) {
                std::cerr << "--script: cannot read '" << options_.scriptPath << "'\n";
                return EXIT_BAD_USAGE;
            }
            std::ostringstream text;
            text << in.rdbuf();
            source = text.str();
        }
        // The whole script is checked before anything runs, so a typo never leaves a half-run session.
        std::string error;
        if (!ParseScript(source, commands, error)) {
            std::cerr << error << "\n";
            return EXIT_BAD_USAGE;
        }
    }
    std::string error;
    // Only a folder named by the user is tested here; the default path goes to the storage
    // unchecked.
    if (!options_.dataDir.empty() && !PrepareDataDir(options_.dataDir, error)) {
        std::cerr << "--data-dir: " << error << "\n";
        return EXIT_BAD_USAGE;
    }
    if (!Start(error)) {
        std::cerr << "tobrelin: " << error << "\n";
        return EXIT_FAILURE_STARTING;
    }
    // The first frame performs the first scene load.
    StepFrame(FRAME_SECONDS, !options_.headless);
    // These values serve a run without a script: a window goes on to the interactive loop, and a
    // headless run ends after that one frame.
    int status = EXIT_DONE;
    bool keepRunning = !options_.headless;
    if (!options_.scriptPath.empty()) status = RunScript(commands, keepRunning);
    // A failed script keeps its own status and does not go on to the interactive loop, even with a
    // window open.
    if (status == EXIT_DONE && keepRunning && window_) status = RunInteractive();
    return status;
}

}  // namespace app
