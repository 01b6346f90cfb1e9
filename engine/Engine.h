#pragma once
// The engine instance: owns the schedulers, the scene manager and the event system, and runs the
// frame. One instance exists at a time; components reach it through Engine::Get().

#include <cstdint>
#include <memory>
#include <vector>

#include "DrawRecorder.h"
#include "EventSystem.h"
#include "MainThreadQueue.h"
#include "RoutineScheduler.h"
#include "SceneManager.h"
#include "TimerScheduler.h"
#include "Tween.h"
#include "platform/InputEvent.h"
#include "platform/Services.h"

namespace engine {

class Component;
class SettingsStore;

class Engine {
public:
    /// The services must outlive the engine. settings may be null (nothing is persisted).
    Engine(const platform::Services& services, SettingsStore* settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; only valid between construction and destruction.
    static Engine& Get();
    static bool Exists();
    /// Any thread: the number of the engine that runs now (0 while none does); numbers are never
    /// reused, so a callback bound to one engine can tell that it has gone.
    static uint64_t RunningId();
    uint64_t Id() const { return id_; }

    const platform::Services& Services() const { return services_; }
    SettingsStore* Settings() const { return settings_; }
    SceneManager& Scenes() { return scenes_; }
    EventSystem& Events() { return events_; }
    MainThreadQueue& Queue() { return queue_; }
    TweenScheduler& Tweens() { return tweens_; }
    RoutineScheduler& Routines() { return routines_; }
    TimerScheduler& Timers() { return timers_; }

    /// Feeds one input or window event; it takes effect in the next frame's input step.
    void HandleEvent(const platform::InputEvent& event);
    /// Runs one frame of realSeconds; draws it when render is true. While the app is paused the
    /// frame only serves focus and pause changes (and quit) and draws: no game time passes and no
    /// update, timer, routine, tween or queued action runs; touches, keys and text are dropped.
    void Frame(double realSeconds, bool render);
    /// Draws and presents the current state whether or not it changed (a screenshot between frames).
    void Render();
    /// True when the picture on screen is out of date: something visible changed since the last
    /// presented frame (a node's place, size, activity or scale, a colour, sprite or text, a tween,
    /// a layout pass, a scene change) or the backend asked for a redraw. It walks the scene, so a
    /// frame loop asks it once a frame at most. Frame already draws only when this holds.
    bool NeedsRedraw();
    /// Whether the last Frame with render set (or Render) presented a picture; false when nothing
    /// had changed and the shown one was kept.
    bool FramePresented() const { return framePresented_; }
    /// Frames presented since the engine started.
    uint64_t PresentedFrames() const { return presentedFrames_; }
    /// The backend lost or resized what is on screen (an expose, a resize, a new context): the next
    /// frame is drawn in full even if nothing in the game changed.
    void RequestRedraw() { redrawRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    /// Flushes the settings store; called on focus loss and on shutdown.
    void FlushSettings();
    bool HasFocus() const { return hasFocus_; }
    /// True while the app is in the background (paused) or without focus: no game frames run.
    bool IsPaused() const { return appPaused_ || !hasFocus_; }

    /// Clear colour of the frame behind everything.
    platform::Color clearColor = platform::Color::Black();

private:
    friend class Component;
    friend class Node;

    void Register(Component* component);
    void Unregister(Component* component);
    void ScheduleDestroy(Node* node);
    void DispatchInput();
    /// At the frame boundary: applies the focus and pause changes at the front of the input queue,
    /// and while paused drops every other input, until the queue is empty or the app runs again.
    void ServeStateChanges();
    void ApplyStateChange(const platform::InputEvent& event);
    bool WouldPause(const platform::InputEvent& event) const;
    void RunUpdates();
    void RunLayout(Node& node);
    void DrawNode(Node& node, class DrawContext& context);
    /// Records the scene into recorder_ (nothing reaches the renderer's frame).
    void RecordScene();
    /// Draws the scene when it differs from the presented picture, or always; true when it drew.
    bool Present(bool always);
    void DestroyPending();
    void BroadcastFocus(bool hasFocus);
    void BroadcastPause(bool paused);

    platform::Services services_;
    SettingsStore* settings_;
    MainThreadQueue queue_;
    RoutineScheduler routines_;
    TimerScheduler timers_;
    TweenScheduler tweens_;
    SceneManager scenes_;
    EventSystem events_;
    std::vector<Component*> components_;
    std::vector<Weak<Node>> destroyQueue_;
    std::vector<platform::InputEvent> inputQueue_;
    std::vector<platform::InputEvent> inputWork_;
    std::vector<Node*> rootsWork_;
    uint64_t id_ = 0;
    bool quitRequested_ = false;
    bool hasFocus_ = true;
    bool appPaused_ = false;
    bool removedComponents_ = false;
    DrawRecorder recorder_;
    DrawList presented_;  ///< what is on screen
    bool hasPresented_ = false;
    bool redrawRequested_ = false;
    bool framePresented_ = false;
    uint64_t presentedFrames_ = 0;
};

}  // namespace engine
