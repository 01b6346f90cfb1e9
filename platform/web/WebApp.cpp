/*
 * Runs the game in a browser page. main reads the page parameters, creates the WebApp and, once
 * Start succeeds, starts the animation loop. The page sends input through the exported tob_
 * functions: pointer, key and text events wait in events_ until StepFrame passes them to the
 * engine, while visibility changes are handled at once. AnimationFrame sets the pace, with fixed
 * frames and queued steps under a script and with measured time otherwise. No frame may run before
 * Start has built the engine and the ad services, since StepFrame uses them unchecked.
 */
#include "WebApp.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "app/AdOverlay.h"
#include "app/NodeQuery.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PointerEvents.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "game/Game.h"

namespace platform::web {

// Set by the constructor and cleared at the end of the destructor; the exported functions test it,
// so input from the page is ignored while there is no app.
WebApp* WebApp::current = nullptr;

namespace {

/// The deployment settings may name addresses on the server the page came from; "{page-origin}"
/// becomes that server ("https://example.org"), known only once the page runs.
void UsePageOrigin(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    static const std::string PLACEHOLDER = "{page-origin}";
    // Without the placeholder the file is left untouched.
    if (content.find(PLACEHOLDER) == std::string::npos) return;
    // The script returns an address as an integer. The memory comes from _malloc and belongs to
    // this function, which frees it below; the extra byte holds the closing zero.
    char* origin = reinterpret_cast<char*>(EM_ASM_INT({
        var o = window.location.origin;
        var size = lengthBytesUTF8(o) + 1;
        var p = _malloc(size);
        stringToUTF8(o, p, size);
        return p;
    }));
    const std::string value = origin ? origin : "";
    std::free(origin);
    for (size_t at = content.find(PLACEHOLDER); at != std::string::npos; at = content.find(PLACEHOLDER, at + value.size())) {
        content.replace(at, PLACEHOLDER.size(), value);
    }
    // The new text replaces the same file, so this has to run before anything reads the settings.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

}  // namespace

void WebApp::QueueDispatcher::Post(std::function<void()> action) {
    // Work posted while no engine is attached is dropped; Start attaches the engine and the
    // destructor detaches it.
    if (engine) engine->Queue().Post(std::move(action));
}

WebApp::WebApp(PageOptions options) : options_(std::move(options)) { current = this; }

WebApp::~WebApp() {
    // The order matters. Ad delivery stops first, then the dispatcher and the HTTP hook lose their
    // targets so that late answers cannot reach a dying engine, and only then is the engine
    // destroyed. The log sink stays until after that, so messages from the engine's own shutdown
    // still have somewhere to go.
    if (ads_) ads_->StopDelivery();
    if (secondAds_) secondAds_->StopDelivery();
    dispatcher_.engine = nullptr;
    WebHttp::current = nullptr;
    engine_.reset();
    engine::Log::SetSink(nullptr);
    current = nullptr;
}

bool WebApp::Start() {
    engine::Log::SetSink(&log_);
    std::vector<app::ScriptCommand> commands;
    if (!options_.script.empty()) {
        std::string error;
        // The script is parsed before anything is built, so a malformed one ends with status 2 and
        // no game starts.
        if (!app::ParseScript(options_.script, commands, error)) {
            log_.Write(LogLevel::Error, "script: " + error);
            FinishScript(2);
            return false;
        }
    }
    // The dispatcher has no engine yet, so work posted through it is dropped until the engine is
    // attached further down.
    http_ = std::make_unique<WebHttp>(dispatcher_);
    WebHttp::current = http_.get();
    if (options_.deviceLanguage) {
        device_.overridden = true;
        device_.language = *options_.deviceLanguage;
    }
    // Must come before the resources are opened, so that the game reads the settings with the real
    // address in them.
    UsePageOrigin("/assets/config/deployment.json");
    resources_ = std::make_unique<FileResources>("/assets");
    // A given seed makes a run repeatable; otherwise the current time in seconds varies it.
    const uint64_t seed = options_.seed ? *options_.seed : static_cast<uint64_t>(clock_.UnixSeconds());
    engine::Random::Seed(seed);
    // The two constants give the ad services different seeds derived from the same number, so
    // their fills do not follow one shared sequence, yet both repeat when the seed does.
    ads_ = std::make_unique<sim::SimulatedMediation>("mediation", options_.ads, seed ^ 0xA11CE);
    secondAds_ = std::make_unique<sim::SimulatedSecondNetwork>("second", options_.ads, seed ^ 0xB0B);
    notifications_.storage = &storage_;

    services_.renderer = &renderer_;
    services_.audio = &audio_;
    services_.accelerometer = &accelerometer_;
    services_.haptics = &haptics_;
    services_.http = http_.get();
    services_.device = &device_;
    services_.notifications = &notifications_;
    services_.review = &review_;
    services_.ads = ads_.get();
    services_.secondAds = secondAds_.get();
    // One object serves both as the second network and as its consent service.
    services_.adConsent = secondAds_.get();
    services_.storage = &storage_;
    services_.clock = &clock_;
    services_.resources = resources_.get();
    services_.log = &log_;

    settings_ = std::make_unique<engine::SettingsStore>(storage_, &log_);
    // Settings are loaded before the engine is constructed with them, so it starts with the stored
    // values.
    settings_->Load();
    engine_ = std::make_unique<engine::Engine>(services_, settings_.get());
    dispatcher_.engine = engine_.get();
    engine::Screen::SetTargetFrameRate(60);
    // The overlay is given both ad services, so it must be built after them and before the first
    // scene loads.
    app::AdOverlay::Build(engine_->Scenes(), {ads_.get(), secondAds_.get()});
    game::Game::RegisterScenes(engine_->Scenes());
    engine_->Scenes().LoadScene(game::Game::FirstScene());
    // The first frame performs the first scene load.
    StepFrame(FRAME_SECONDS);
    // Steps are queued after the first scene is up. Nothing runs here; AnimationFrame takes the
    // steps one by one.
    if (!options_.script.empty()) BuildScript(commands);
    return true;
}

// Advances everything by one frame in a fixed order: canvas size, input, clock, ads, review and
// then the engine. The services tick before the engine, so what they deliver can take effect in
// the same frame.
void WebApp::StepFrame(double seconds) {
    const int widthBefore = renderer_.Width(), heightBefore = renderer_.Height();
    renderer_.FollowPage();
    // A new canvas size starts from an empty canvas: draw it in full even if the game is unchanged.
    if (renderer_.Width() != widthBefore || renderer_.Height() != heightBefore) engine_->RequestRedraw();
    // Events are passed on in the order they arrived since the last frame, before time moves.
    for (const auto& e : events_) engine_->HandleEvent(e);
    events_.clear();
    clock_.Advance(seconds);
    ads_->Tick(seconds);
    secondAds_->Tick(seconds);
    review_.Tick();
    // The engine draws only when something visible changed; otherwise the canvas keeps its picture.
    engine_->Frame(seconds, true);
    notifications_.Flush();
    EM_ASM({ Tobrelin.frames = $0; }, ++frameCount_);
    // A selected text field wants the keyboard: the page focuses its text input, which brings up a
    // phone's on-screen keyboard.
    const bool wantsText = dynamic_cast<engine::ITextInputHandler*>(engine_->Events().Selected()) != nullptr;
    // The page is told only when the wish changes, not on every frame.
    if (wantsText != wantsText_) {
        wantsText_ = wantsText;
        EM_ASM({ Tobrelin.wantText($0); }, wantsText);
    }
    // The page notes when each scene first showed (performance.now() ms), for load-time measurements.
    if (const std::string& scene = engine_->Scenes().ActiveSceneName(); scene != lastScene_) {
        lastScene_ = scene;
        EM_ASM({
            var name = UTF8ToString($0);
            Tobrelin.scene = name;
            Tobrelin.sceneTimes = Tobrelin.sceneTimes || {};
            if (!(name in Tobrelin.sceneTimes)) Tobrelin.sceneTimes[name] = performance.now();
        }, scene.c_str());
    }
}

// The result tells the browser loop whether to go on: false ends it, and it then has to be started
// again.
bool WebApp::AnimationFrame(double timeMs) {
    if (hidden_) {
        // The negative time means there is no previous frame, and the cleared flag lets Visibility
        // know that it must start a new loop.
        lastTimeMs_ = -1.0;
        loopRunning_ = false;
        return false;
    }
    if (scriptRunning_) {
        // A script sees the headless clock: exactly one 60th of a second per animation frame.
        if (framesToAdvance_ > 0) {
            --framesToAdvance_;
            // Tests schedule simulated sensor events by the script's frame (Tobrelin.onScriptFrame).
            EM_ASM({ if (Tobrelin.onScriptFrame) Tobrelin.onScriptFrame($0); }, scriptFrame_++);
            StepFrame(FRAME_SECONDS);
        }
        // Steps that ask for no frames run back to back within one animation frame. A tap shows
        // the rhythm: its press queues an event and asks for 1 frame, the next animation frame
        // plays that frame and then runs the release step.
        while (scriptRunning_ && framesToAdvance_ == 0) {
            // Running out of steps and a requested quit both count as success; a quit drops the
            // steps that are left.
            if (script_.empty() || engine_->QuitRequested()) {
                FinishScript(0);
                break;
            }
            ScriptStep step = std::move(script_.front());
            script_.pop_front();
            // A step without an action is a pure wait and counts as successful.
            const int status = step.action ? step.action() : 0;
            if (status != 0) {
                FinishScript(status);
                break;
            }
            framesToAdvance_ = step.frames;
        }
        // Keeping the time up to date lets normal play continue from here after the script ends,
        // without counting the script's whole duration as one step.
        lastTimeMs_ = timeMs;
        return true;
    }
    // The first frame after a start or a return to the page has nothing to measure against and
    // takes the fixed length. Otherwise times of 1000 and 1016 ms give 0.016 seconds.
    const double seconds = lastTimeMs_ < 0.0 ? FRAME_SECONDS : (timeMs - lastTimeMs_) / 1000.0;
    lastTimeMs_ = timeMs;
    // After a stall the step is cut to the maximum, so the game falls behind real time instead of
    // making a huge jump; a time that runs backwards counts as 0.
    StepFrame(std::clamp(seconds, 0.0, MAX_STEP_SECONDS));
    return true;
}

// The event only joins the queue here; the game sees it in the next StepFrame. Scripts use this
// method too, so their presses take the same route as real ones.
void WebApp::Pointer(InputEvent::Type type, Vec2 at, int pointerId) {
    InputEvent e;
    e.type = type;
    e.position = at;
    e.pointerId = pointerId;
    events_.push_back(e);
}

void WebApp::Key(bool down, platform::Key key) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    events_.push_back(e);
}

void WebApp::Text(const std::string& utf8) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = utf8;
    events_.push_back(e);
}

void WebApp::Visibility(bool hidden) {
    // Repeated reports of the same state are ignored, and so is any report that comes before the
    // engine exists.
    if (hidden == hidden_ || !engine_) return;
    hidden_ = hidden;
    InputEvent focus;
    focus.type = InputEvent::Type::Focus;
    // The two flags are opposites: true means focus gained in one and game paused in the other.
    focus.flag = !hidden;
    InputEvent pause;
    pause.type = InputEvent::Type::Pause;
    pause.flag = hidden;
    // Losing focus pauses first; gaining it resumes first and then focuses. Handled at once: a
    // hidden page gets no more animation frames, and the settings are flushed on the way out.
    engine_->HandleEvent(hidden ? pause : focus);
    engine_->HandleEvent(hidden ? focus : pause);
    if (hidden) {
        // Runs the engine once without letting time pass, since no animation frame will follow to
        // do so.
        engine_->Frame(0.0, false);
    } else {
        // Forgets the last time, so the period spent hidden is not measured as one long frame.
        lastTimeMs_ = -1.0;
        // A hidden page's pending animation frame may still come; only a loop that ended restarts,
        // so the game never runs two frames per animation frame.
        if (!loopRunning_) {
            loopRunning_ = true;
            EM_ASM(Tobrelin.startLoop());
        }
    }
}

// Returns the failure status so that a step can log the reason and end the script in a single
// return statement.
int WebApp::Fail(const app::ScriptCommand& command, const std::string& why) {
    log_.Write(LogLevel::Error, "line " + std::to_string(command.line) + ": " + why);
    return 3;
}

// May be called before the engine exists, as Start does for a script that cannot be parsed. Only
// the script ends; the page's loop keeps running the game afterwards if it was started.
void WebApp::FinishScript(int status) {
    scriptRunning_ = false;
    script_.clear();
    framesToAdvance_ = 0;
    std::cout << "tobrelin-exit " << status << std::endl;
}

// Turns commands into steps, pairing an action with the frames to play after it. Actions run long
// after this method has returned, so they hold copies of the command, because the list belongs to
// Start. Nodes are looked up when a step runs, since they may not exist yet.
void WebApp::BuildScript(const std::vector<app::ScriptCommand>& commands) {
    using Kind = app::ScriptCommand::Kind;
    using Type = InputEvent::Type;
    // Adding a half rounds to the nearest frame: at 60 frames per second, 0.33 seconds is 19.8
    // frames and becomes 20.
    auto frames = [](double seconds) { return static_cast<int>(seconds / FRAME_SECONDS + 0.5); };
    // Finds a visible node and the point a finger presses on it; an empty message when found.
    auto press = [this](const app::ScriptCommand& c, const std::string& selector, const char* verb, Vec2& at) {
        app::NodeQuery query(*engine_);
        engine::Node* node = query.Select(selector);
        if (!node || !app::NodeQuery::IsVisible(*node)) return std::string(verb) + ": no visible node matches '" + selector + "'";
        if (!app::NodeQuery::PressPoint(*node, at)) return std::string(verb) + ": the middle of '" + selector + "' is off screen";
        (void)c;
        return std::string();
    };
    for (const app::ScriptCommand& c : commands) {
        switch (c.kind) {
            case Kind::Wait: script_.push_back({nullptr, frames(c.number)}); break;
            case Kind::Frames: script_.push_back({nullptr, static_cast<int>(c.number)}); break;
            case Kind::Tap: {
                // The point is known only when the press step runs, so the steps share it. The
                // release uses the same point even if the node has moved or vanished in between.
                auto at = std::make_shared<Vec2>();
                script_.push_back({[this, c, at, press] {
                                       const std::string why = press(c, c.selector, "tap", *at);
                                       if (!why.empty()) return Fail(c, why);
                                       Pointer(Type::PointerDown, *at, InputEvent::MOUSE_POINTER);
                                       return 0;
                                   },
                                   1});
                script_.push_back({[this, at] {
                                       Pointer(Type::PointerUp, *at, InputEvent::MOUSE_POINTER);
                                       return 0;
                                   },
                                   1});
                break;
            }
            case Kind::Touch: {
                auto points = std::make_shared<std::vector<Vec2>>();
                script_.push_back({[this, c, points, press] {
                                       // The points are all found before the first finger goes
                                       // down, so a selector without a match leaves no finger
                                       // pressed.
                                       for (const std::string& selector : c.selectors) {
                                           Vec2 at;
                                           const std::string why = press(c, selector, "touch", at);
                                           if (!why.empty()) return Fail(c, why);
                                           points->push_back(at);
                                       }
                                       for (size_t i = 0; i < points->size(); ++i) {
                                           // Fingers are numbered from 1 in the order of the
                                           // selectors, and the release below uses the same
                                           // numbers so that each press finds its end.
                                           Pointer(Type::PointerDown, (*points)[i], static_cast<int>(i) + 1);
                                       }
                                       return 0;
                                   },
                                   1});
                script_.push_back({[this, points] {
                                       for (size_t i = 0; i < points->size(); ++i) {
                                           Pointer(Type::PointerUp, (*points)[i], static_cast<int>(i) + 1);
                                       }
                                       return 0;
                                   },
                                   1});
                break;
            }
            case Kind::Drag: {
                auto from = std::make_shared<Vec2>();
                // Even a drag of no duration gets one move, which keeps the division below valid
                // and carries the pointer to its target.
                const int steps = std::max(1, frames(c.number));
                script_.push_back({[this, c, from, press] {
                                       const std::string why = press(c, c.selector, "drag", *from);
                                       if (!why.empty()) return Fail(c, why);
                                       Pointer(Type::PointerDown, *from, InputEvent::MOUSE_POINTER);
                                       return 0;
                                   },
                                   1});
                for (int i = 1; i <= steps; ++i) {
                    // The share of the way covered so far. With 4 steps and a dx of 100 the
                    // pointer stands at 25, 50, 75 and 100, so the last move reaches the exact
                    // end, where the release follows.
                    const float k = static_cast<float>(i) / static_cast<float>(steps);
                    script_.push_back({[this, c, from, k] {
                                           Pointer(Type::PointerMove,
                                                   {from->x + static_cast<float>(c.dx) * k, from->y + static_cast<float>(c.dy) * k},
                                                   InputEvent::MOUSE_POINTER);
                                           return 0;
                                       },
                                       1});
                }
                script_.push_back({[this, c, from] {
                                       Pointer(Type::PointerUp, {from->x + static_cast<float>(c.dx), from->y + static_cast<float>(c.dy)},
                                               InputEvent::MOUSE_POINTER);
                                       return 0;
                                   },
                                   1});
                break;
            }
            case Kind::Type:
                script_.push_back({[this, c] {
                    app::NodeQuery query(*engine_);
                    engine::Node* node = query.Select(c.selector);
                    auto* field = node ? node->GetComponent<engine::ui::InputField>() : nullptr;
                    if (!field) return Fail(c, "type: no input field matches '" + c.selector + "'");
                    // A paused game takes no input, so the text is skipped then, but the step
                    // still succeeds.
                    if (!engine_->IsPaused()) field->SetTextAsTyped(c.text);
                    return 0;
                }});
                break;
            case Kind::Select:
                script_.push_back({[this, c] {
                    app::NodeQuery query(*engine_);
                    engine::Node* node = query.Select(c.selector);
                    auto* dropdown = node ? node->GetComponent<engine::ui::Dropdown>() : nullptr;
                    if (!dropdown) return Fail(c, "select: no drop-down list matches '" + c.selector + "'");
                    // Indexes count from 0: with 3 options 2 is accepted and 3 fails. The check
                    // comes before the pause test, so a bad index is reported even in a paused
                    // game.
                    if (static_cast<size_t>(c.number) >= dropdown->options.size()) {
                        return Fail(c, "select: index " + std::to_string(static_cast<int>(c.number)) + " is past the options of '" +
                                           c.selector + "'");
                    }
                    if (!engine_->IsPaused()) dropdown->SetValue(static_cast<int>(c.number));
                    return 0;
                }});
                break;
            case Kind::Tilt: {
                // The same path as the phone's sensor: the page's motion reading.
                const double z = c.number;
                script_.push_back({[z] {
                    EM_ASM({ Tobrelin.setMotionZ($0); }, z);
                    return 0;
                }});
                break;
            }
            case Kind::Focus: {
                const bool gained = c.flag;
                // These events go straight to the engine instead of the queue, and the frame that
                // follows lets the game react before the next step.
                script_.push_back({[this, gained] {
                                       InputEvent focus;
                                       focus.type = Type::Focus;
                                       focus.flag = gained;
                                       InputEvent pause;
                                       pause.type = Type::Pause;
                                       pause.flag = !gained;
                                       engine_->HandleEvent(gained ? pause : focus);
                                       engine_->HandleEvent(gained ? focus : pause);
                                       return 0;
                                   },
                                   1});
                break;
            }
            case Kind::Expect:
                script_.push_back({[this, c] {
                    app::NodeQuery query(*engine_);
                    engine::Node* node = query.Select(c.selector);
                    using E = app::ScriptCommand::Expectation;
                    // A missing node fails this check, with a message that tells it apart from a
                    // hidden one.
                    if (c.expectation == E::Visible && !(node && app::NodeQuery::IsVisible(*node))) {
                        return Fail(c, "expect " + c.selector + " visible failed: " + (node ? "node is hidden" : "no such node"));
                    }
                    // A node that does not exist counts as hidden, so this fails only for one that
                    // is really visible.
                    if (c.expectation == E::Hidden && node && app::NodeQuery::IsVisible(*node)) {
                        return Fail(c, "expect " + c.selector + " hidden failed: node is visible");
                    }
                    if (c.expectation == E::Text) {
                        if (!node) return Fail(c, "expect " + c.selector + " text failed: no such node");
                        const std::string shown = app::NodeQuery::TextOf(*node);
                        // The whole text must match exactly, including case and spaces.
                        if (shown != c.text) return Fail(c, "expect " + c.selector + " text=" + c.text + " failed: shows '" + shown + "'");
                    }
                    return 0;
                }});
                break;
            case Kind::Dump:
                // The page has no files to write: a dump always goes to the console, on one line.
                script_.push_back({[this] {
                    app::NodeQuery query(*engine_);
                    std::cout << "tobrelin-dump " << query.Dump().dump() << std::endl;
                    return 0;
                }});
                break;
            case Kind::Screenshot:
                script_.push_back({[this, c] {
                    // The canvas may hold an older picture, so the present state is drawn before
                    // it is kept.
                    engine_->Render();
                    if (!renderer_.SaveScreenshot(c.text)) return Fail(c, "screenshot: cannot keep '" + c.text + "'");
                    return 0;
                }});
                break;
            case Kind::Quit:
                script_.push_back({[this] {
                    // The loop in AnimationFrame checks for this request before it takes another
                    // step and then finishes with status 0.
                    engine_->RequestQuit();
                    return 0;
                }});
                break;
        }
    }
    // From the next animation frame on, steps and fixed frames replace measured time.
    scriptRunning_ = true;
}

}  // namespace platform::web

namespace {

// Held outside main because the browser keeps calling back after main has returned.
std::unique_ptr<platform::web::WebApp> webApp;

EM_BOOL OnAnimationFrame(double timeMs, void*) {
    // Without an app the answer is false, which ends the loop.
    return webApp && webApp->AnimationFrame(timeMs) ? EM_TRUE : EM_FALSE;
}

std::string PageParameter(const char* name) {
    // The script returns 0 for a missing parameter and otherwise memory that this function has to
    // free.
    char* value = reinterpret_cast<char*>(EM_ASM_INT(
        {
            var v = new URLSearchParams(window.location.search).get(UTF8ToString($0));
            if (v === null) return 0;
            var size = lengthBytesUTF8(v) + 1;
            var p = _malloc(size);
            stringToUTF8(v, p, size);
            return p;
        },
        name));
    // A missing parameter and an empty one look the same to the caller, and main treats both as
    // not given.
    if (!value) return "";
    std::string text(value);
    std::free(value);
    return text;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tob_pointer(int type, float x, float y, int pointerId) {
    if (platform::web::WebApp::current) {
        // The number is cast directly, so the page must use the numbering of InputEvent::Type; the
        // same holds for the key codes in tob_key.
        platform::web::WebApp::current->Pointer(static_cast<platform::InputEvent::Type>(type), {x, y}, pointerId);
    }
}

EMSCRIPTEN_KEEPALIVE void tob_key(int down, int key) {
    if (platform::web::WebApp::current) platform::web::WebApp::current->Key(down != 0, static_cast<platform::Key>(key));
}

EMSCRIPTEN_KEEPALIVE void tob_text(const char* utf8) {
    // The text is copied into the event, so the page may release its buffer as soon as the call
    // returns.
    if (platform::web::WebApp::current && utf8) platform::web::WebApp::current->Text(utf8);
}

EMSCRIPTEN_KEEPALIVE void tob_visibility(int hidden) {
    if (platform::web::WebApp::current) platform::web::WebApp::current->Visibility(hidden != 0);
}

// Used by main for the first start and by the page when Visibility asks for a loop again. It
// returns at once; the browser then calls OnAnimationFrame until that returns false.
EMSCRIPTEN_KEEPALIVE void tob_start_loop() { emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr); }

}

int main() {
    platform::web::PageOptions options;
    options.script = PageParameter("script");
    // A bad value clears this instead of returning at once, so one run reports the faults of all
    // the parameters.
    bool usable = true;
    if (const std::string name = PageParameter("device-language"); !name.empty()) {
        platform::DeviceLanguage language;
        if (platform::ParseDeviceLanguage(name, language)) {
            options.deviceLanguage = language;
        } else {
            std::cerr << "device-language: unknown language '" << name << "'" << std::endl;
            usable = false;
        }
    }
    if (const std::string seed = PageParameter("seed"); !seed.empty()) {
        char* end = nullptr;
        const unsigned long long value = std::strtoull(seed.c_str(), &end, 10);
        // The number must reach the end of the text: "42" is accepted, while "42x" stops at the x
        // and is refused.
        if (end && *end == '\0') {
            options.seed = value;
        } else {
            std::cerr << "seed: '" << seed << "' is not a number" << std::endl;
            usable = false;
        }
    }
    if (const std::string ads = PageParameter("ads"); !ads.empty()) {
        std::string error;
        if (!platform::sim::AdSimulationSettings::Parse(ads, options.ads, error)) {
            std::cerr << "ads: " << error << std::endl;
            usable = false;
        }
    }
    if (!usable) {
        // Prints the same status line as a script that cannot be parsed, without creating the app.
        std::cout << "tobrelin-exit 2" << std::endl;
        return 0;
    }
    webApp = std::make_unique<platform::web::WebApp>(std::move(options));
    // On failure Start has already printed its status, so the loop is simply not started.
    if (!webApp->Start()) return 0;
    tob_start_loop();
    return 0;
}
