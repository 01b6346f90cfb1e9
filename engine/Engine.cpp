#include "Engine.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <stdexcept>

#include "Component.h"
#include "DrawContext.h"
#include "Log.h"
#include "SettingsStore.h"
#include "Time.h"
#include "ui/CanvasGroup.h"

namespace engine {
namespace {
Engine* current = nullptr;
// Which engine runs, readable from any thread; 0 while none does. Each engine gets a new number.
std::atomic<uint64_t> runningId{0};
std::atomic<uint64_t> lastId{0};
}

Engine::Engine(const platform::Services& services, SettingsStore* settings)
    : services_(services), settings_(settings), events_(scenes_) {
    if (current) throw std::logic_error("only one Engine may exist at a time");
    current = this;
    id_ = ++lastId;
    runningId = id_;
    Time::Reset();
    components_.reserve(1024);
    destroyQueue_.reserve(64);
    inputQueue_.reserve(64);
    inputWork_.reserve(64);
    rootsWork_.reserve(16);
}

Engine::~Engine() {
    runningId = 0;
    FlushSettings();
    scenes_.Clear();
    current = nullptr;
}

Engine& Engine::Get() {
    if (!current) throw std::logic_error("no Engine exists");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

uint64_t Engine::RunningId() { return runningId.load(); }

void Engine::Register(Component* component) { components_.push_back(component); }

void Engine::Unregister(Component* component) {
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
        if (*it == component) {
            *it = nullptr;
            removedComponents_ = true;
            return;
        }
    }
}

void Engine::ScheduleDestroy(Node* node) { destroyQueue_.emplace_back(node); }

void Engine::HandleEvent(const platform::InputEvent& event) { inputQueue_.push_back(event); }

void Engine::FlushSettings() {
    if (settings_) settings_->Flush();
}

void Engine::BroadcastFocus(bool hasFocus) {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        if (components_[i]) components_[i]->OnApplicationFocus(hasFocus);
    }
}

void Engine::BroadcastPause(bool paused) {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        if (components_[i]) components_[i]->OnApplicationPause(paused);
    }
}

namespace {

bool IsStateChange(const platform::InputEvent& event) {
    using Type = platform::InputEvent::Type;
    return event.type == Type::Focus || event.type == Type::Pause || event.type == Type::Quit;
}

}  // namespace

bool Engine::WouldPause(const platform::InputEvent& event) const {
    using Type = platform::InputEvent::Type;
    if (IsPaused()) return false;
    return (event.type == Type::Focus && !event.flag) || (event.type == Type::Pause && event.flag);
}

void Engine::ApplyStateChange(const platform::InputEvent& event) {
    using Type = platform::InputEvent::Type;
    if (WouldPause(event)) {
        // The presses in progress end as the app leaves, as a phone cancels its touches: nothing is
        // clicked, and pressed looks go back.
        events_.CancelAllPresses();
    }
    switch (event.type) {
        case Type::Focus:
            hasFocus_ = event.flag;
            BroadcastFocus(event.flag);
            // Whatever the game stored while losing focus must reach the disk now.
            if (!event.flag) FlushSettings();
            break;
        case Type::Pause:
            appPaused_ = event.flag;
            BroadcastPause(event.flag);
            if (event.flag) FlushSettings();
            break;
        case Type::Quit: quitRequested_ = true; break;
        default: break;
    }
}

void Engine::ServeStateChanges() {
    size_t served = 0;
    for (; served < inputQueue_.size(); ++served) {
        // Copied: a hook reached from here may queue more events and grow the queue.
        const platform::InputEvent event = inputQueue_[served];
        if (IsStateChange(event)) {
            ApplyStateChange(event);
        } else if (!IsPaused()) {
            break;
        }
        // Otherwise dropped: an app in the background gets no touches and no keys.
    }
    inputQueue_.erase(inputQueue_.begin(), inputQueue_.begin() + static_cast<std::ptrdiff_t>(served));
}

void Engine::DispatchInput() {
    if (inputQueue_.empty()) return;
    inputWork_.swap(inputQueue_);
    const float screenH = services_.renderer ? static_cast<float>(services_.renderer->Height()) : 0.0f;
    using Type = platform::InputEvent::Type;
    size_t i = 0;
    for (; i < inputWork_.size(); ++i) {
        const auto& event = inputWork_[i];
        // A pause takes effect at the next frame boundary; it and what came after it wait there.
        if (WouldPause(event)) break;
        switch (event.type) {
            case Type::PointerDown:
            case Type::PointerMove:
            case Type::PointerUp: events_.HandlePointer(event, screenH); break;
            case Type::KeyDown:
            case Type::KeyUp: events_.HandleKey(event); break;
            case Type::Text: events_.HandleText(event); break;
            case Type::Focus:
            case Type::Pause:
            case Type::Quit: ApplyStateChange(event); break;
        }
    }
    if (i < inputWork_.size()) {
        inputQueue_.insert(inputQueue_.begin(), inputWork_.begin() + static_cast<std::ptrdiff_t>(i), inputWork_.end());
    }
    inputWork_.clear();
}

void Engine::RunUpdates() {
    // Components that arrive during this pass wait for the next frame.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c || !c->IsActiveAndEnabled()) continue;
        c->CallStartIfNeeded();
        c = components_[i];
        if (c && c->IsActiveAndEnabled()) c->CallUpdate();
    }
}

void Engine::RunLayout(Node& node) {
    if (!node.ActiveInHierarchy()) return;
    for (const auto& c : node.Components()) {
        if (c->wantsLayout && c->Enabled()) c->OnPreLayout();
    }
    for (int i = 0; i < node.ChildCount(); ++i) RunLayout(*node.Child(i));
    for (const auto& c : node.Components()) {
        if (c->wantsLayout && c->Enabled()) c->OnLayout();
    }
}

void Engine::DrawNode(Node& node, DrawContext& context) {
    if (!node.ActiveInHierarchy()) return;
    const float savedAlpha = context.alpha;
    if (const auto* group = node.GetComponent<ui::CanvasGroup>(); group && group->Enabled()) context.alpha *= group->alpha;
    // A negative scale mirrors the node's content as well as its place (-1, -1 turns it half a turn).
    const Vec2 scale = node.LocalScale();
    const bool mirrors = scale.x < 0.0f || scale.y < 0.0f;
    if (mirrors) {
        context.flipX = context.flipX != (scale.x < 0.0f);
        context.flipY = context.flipY != (scale.y < 0.0f);
        context.Renderer().SetContentFlip(context.flipX, context.flipY);
    }
    if (context.alpha > 0.0f) {
        for (const auto& c : node.Components()) {
            if (c->Enabled()) c->Draw(context);
        }
        for (int i = 0; i < node.ChildCount(); ++i) DrawNode(*node.Child(i), context);
        for (const auto& c : node.Components()) {
            if (c->Enabled()) c->DrawAfterChildren(context);
        }
    }
    if (mirrors) {
        context.flipX = context.flipX != (scale.x < 0.0f);
        context.flipY = context.flipY != (scale.y < 0.0f);
        context.Renderer().SetContentFlip(context.flipX, context.flipY);
    }
    context.alpha = savedAlpha;
}

void Engine::RecordScene() {
    recorder_.Start(*services_.renderer, clearColor);
    DrawContext context(recorder_);
    scenes_.CollectRoots(rootsWork_);
    for (Node* root : rootsWork_) DrawNode(*root, context);
}

bool Engine::NeedsRedraw() {
    if (!services_.renderer) return false;
    if (!hasPresented_ || redrawRequested_) return true;
    RecordScene();
    return !(recorder_.List() == presented_);
}

bool Engine::Present(bool always) {
    framePresented_ = false;
    if (!services_.renderer) return false;
    RecordScene();
    if (!always && hasPresented_ && !redrawRequested_ && recorder_.List() == presented_) return false;
    DrawRecorder::Replay(recorder_.List(), *services_.renderer);
    std::swap(presented_, recorder_.List());
    hasPresented_ = true;
    redrawRequested_ = services_.renderer->WantsAnotherFrame();
    framePresented_ = true;
    ++presentedFrames_;
    return true;
}

void Engine::Render() { Present(/*always=*/true); }

void Engine::DestroyPending() {
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Node* node = destroyQueue_[i].Get();
        if (!node || node->tornDown_) continue;
        node->TearDown();
    }
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Node* node = destroyQueue_[i].Get();
        if (node && node->Parent()) node->DetachFromParent().reset();
    }
    destroyQueue_.clear();
}

void Engine::Frame(double realSeconds, bool render) {
    // A paused app runs no game frame: as on a phone, its frame loop stands still in the background
    // and continues from where it stood when it comes back.
    ServeStateChanges();
    if (IsPaused()) {
        if (render) Present(/*always=*/false);
        return;
    }
    Time::Advance(realSeconds);
    queue_.SetClock(Time::FrameCount(), Time::RealtimeSinceStartup());
    DispatchInput();
    RunUpdates();
    timers_.Step();
    routines_.Step(/*endOfFrame=*/false);
    tweens_.Step(Time::DeltaTime());
    queue_.Step(Time::FrameCount(), Time::RealtimeSinceStartup());
    scenes_.CollectRoots(rootsWork_);
    for (Node* root : rootsWork_) RunLayout(*root);
    if (render) Present(/*always=*/false);
    routines_.Step(/*endOfFrame=*/true);
    DestroyPending();
    scenes_.EndOfFrame();
    if (removedComponents_) {
        components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
        removedComponents_ = false;
    }
    // Last, so a save made anywhere in the frame (OnDestroy of a switched-out scene included)
    // reaches the disk before the next frame starts.
    if (settings_) settings_->EndOfFrame();
}

}  // namespace engine
