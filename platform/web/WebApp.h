#pragma once
// The browser build's host: builds the web services, the engine and the game, and runs one game
// frame per animation frame (real time), or, with index.html?script=..., exactly 1/60 s per
// animation frame while the script runs, as the headless runs do.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WebDevices.h"
#include "WebRenderer.h"
#include "app/Script.h"
#include "platform/FileResources.h"
#include "platform/IDispatcher.h"
#include "platform/InputEvent.h"
#include "platform/Services.h"
#include "platform/SystemClock.h"
#include "platform/sim/AdSimulationSettings.h"
#include "platform/sim/RecordingNotifications.h"
#include "platform/sim/SimulatedMediation.h"
#include "platform/sim/SimulatedReview.h"
#include "platform/sim/SimulatedSecondNetwork.h"

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

namespace platform::web {

/// What the page's address gives (the desktop's command-line flags of the same names).
struct PageOptions {
    std::string script;
    std::optional<DeviceLanguage> deviceLanguage;
    std::optional<uint64_t> seed;
    sim::AdSimulationSettings ads;
};

class WebApp {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    /// The longest step one animation frame may take in real time (a tab that stalled).
    static constexpr double MAX_STEP_SECONDS = 0.1;

    explicit WebApp(PageOptions options);
    ~WebApp();
    /// Starts the game; false (with the reason logged) when the options were unusable.
    bool Start();
    /// One animation frame; returns false to stop the loop (the page is hidden).
    bool AnimationFrame(double timeMs);
    void Pointer(InputEvent::Type type, Vec2 at, int pointerId);
    void Key(bool down, platform::Key key);
    /// Typed text (the page's text input: keyboard, on-screen keyboard, input methods).
    void Text(const std::string& utf8);
    /// The page is hidden or shown again: the game's pause.
    void Visibility(bool hidden);

    static WebApp* current;

private:
    class QueueDispatcher final : public IDispatcher {
    public:
        void Post(std::function<void()> action) override;
        engine::Engine* engine = nullptr;
    };
    /// One step of a running script: an action, then frames to advance before the next.
    struct ScriptStep {
        std::function<int()> action;  ///< returns an exit status; non-zero ends the script
        int frames = 0;
    };

    void StepFrame(double seconds);
    void BuildScript(const std::vector<app::ScriptCommand>& commands);
    void FinishScript(int status);
    int Fail(const app::ScriptCommand& command, const std::string& why);

    PageOptions options_;
    WebLog log_;
    WebRenderer renderer_;
    WebAccelerometer accelerometer_;
    WebAudio audio_;
    WebHaptics haptics_;
    QueueDispatcher dispatcher_;
    std::unique_ptr<WebHttp> http_;
    WebDevice device_;
    WebStorage storage_;
    SystemClock clock_;
    std::unique_ptr<FileResources> resources_;
    sim::RecordingNotifications notifications_;
    sim::SimulatedReview review_;
    std::unique_ptr<sim::SimulatedMediation> ads_;
    std::unique_ptr<sim::SimulatedSecondNetwork> secondAds_;
    Services services_;
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<engine::Engine> engine_;

    std::vector<InputEvent> events_;
    std::deque<ScriptStep> script_;
    bool scriptRunning_ = false;
    int framesToAdvance_ = 0;
    int scriptFrame_ = 0;
    std::string lastScene_;
    int frameCount_ = 0;  ///< game frames run, shown to the page as Tobrelin.frames
    bool wantsText_ = false;  ///< frames the script has advanced so far
    double lastTimeMs_ = -1.0;
    bool hidden_ = false;
    bool loopRunning_ = true;  ///< an animation-frame loop is scheduled
};

}  // namespace platform::web
