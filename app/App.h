#pragma once
// The executable's host: builds the services of the chosen backend, the engine and the game, then
// runs either the interactive loop (a window, real time) or a script (virtual 60 fps clock).

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "FileLog.h"
#include "Script.h"
#include "platform/FileResources.h"
#include "platform/IAccelerometer.h"
#include "platform/IDispatcher.h"
#include "platform/InputEvent.h"
#include "platform/Services.h"
#include "platform/SystemClock.h"
#include "platform/sim/RecordingNotifications.h"
#include "platform/sim/SimulatedMediation.h"
#include "platform/sim/SimulatedSecondNetwork.h"
#include "platform/sim/SimulatedReview.h"

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

namespace platform {
class PosixStorage;
namespace headless {
class HeadlessAccelerometer;
class HeadlessAudio;
class HeadlessHaptics;
class HeadlessHttp;
class HeadlessDevice;
}  // namespace headless
namespace sdl {
class SdlWindow;
class SdlRenderer;
class SdlAccelerometer;
class SdlAudio;
class SdlHaptics;
class SdlHttp;
class SdlDevice;
class DesktopNotifications;
}  // namespace sdl
}  // namespace platform

namespace app {

/// Exit statuses of the executable.
enum ExitStatus { EXIT_DONE = 0, EXIT_FAILURE_STARTING = 1, EXIT_BAD_USAGE = 2, EXIT_EXPECT_FAILED = 3 };

class App {
public:
    explicit App(Options options);
    ~App();
    /// Runs to the end and returns the exit status.
    int Run();
    /// The device services of the running app (empty before Run starts it); for tests.
    const platform::Services& Services() const { return services_; }

    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    /// Longest a paused window sleeps waiting for an event when no reminder falls due sooner.
    static constexpr double PAUSED_WAKE_SECONDS = 5.0;
    /// Longest step of game time a frame takes: a stall (a dragged window, a debugger) must not
    /// fast-forward the game.
    static constexpr double MAX_FRAME_SECONDS = 0.1;

private:
    /// A tilt a script set overrides the device's own reading.
    class TiltOverride final : public platform::IAccelerometer {
    public:
        platform::Vec3 Read() override;
        bool HasSensor() const override { return true; }
        platform::IAccelerometer* device = nullptr;
        std::optional<float> scriptedZ;
    };
    /// Hands work from any thread to the engine's main-thread queue while an engine is attached;
    /// before and after, posts are dropped. Detach waits for a post in progress to end.
    class QueueDispatcher final : public platform::IDispatcher {
    public:
        void Post(std::function<void()> action) override;
        void Attach(engine::Engine* engine);
        void Detach() { Attach(nullptr); }

    private:
        std::mutex mutex_;
        engine::Engine* engine_ = nullptr;
    };

    bool Start(std::string& error);
    bool StartHeadless(std::string& error);
    bool StartWindow(std::string& error);
    void BuildAdOverlay();
    /// One frame: events of the window, the device simulations, then the engine.
    void StepFrame(double seconds, bool render);
    int RunInteractive();
    int RunScript(const std::vector<ScriptCommand>& commands, bool& keepRunning);
    int Fail(int status, const ScriptCommand& command, const std::string& why);
    void SendPointer(int type, platform::Vec2 screen, int pointerId = platform::InputEvent::MOUSE_POINTER);

    Options options_;
    FileLog log_;
    std::string assetDir_;
    std::string dataDir_;
    QueueDispatcher dispatcher_;
    TiltOverride tilt_;
    platform::SystemClock clock_;
    std::unique_ptr<platform::PosixStorage> storage_;
    std::unique_ptr<platform::FileResources> resources_;
    std::unique_ptr<platform::sim::SimulatedMediation> ads_;
    std::unique_ptr<platform::sim::SimulatedSecondNetwork> secondAds_;
    platform::sim::SimulatedReview review_;
    /// The reminder plan: recorded (headless) or shown on the desktop (window).
    std::unique_ptr<platform::sim::RecordingNotifications> notifications_;
    platform::sdl::DesktopNotifications* desktopNotifications_ = nullptr;

    std::unique_ptr<platform::headless::HeadlessAccelerometer> headlessAccelerometer_;
    std::unique_ptr<platform::headless::HeadlessAudio> headlessAudio_;
    std::unique_ptr<platform::headless::HeadlessHaptics> headlessHaptics_;
    std::unique_ptr<platform::headless::HeadlessHttp> headlessHttp_;
    std::unique_ptr<platform::headless::HeadlessDevice> headlessDevice_;

    std::unique_ptr<platform::sdl::SdlWindow> window_;
    std::unique_ptr<platform::sdl::SdlAccelerometer> sdlAccelerometer_;
    std::unique_ptr<platform::sdl::SdlAudio> sdlAudio_;
    std::unique_ptr<platform::sdl::SdlHaptics> sdlHaptics_;
    std::unique_ptr<platform::sdl::SdlHttp> sdlHttp_;
    std::unique_ptr<platform::sdl::SdlDevice> sdlDevice_;
    std::unique_ptr<platform::sdl::SdlRenderer> renderer_;

    platform::Services services_;
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<platform::InputEvent> windowEvents_;
};

}  // namespace app
