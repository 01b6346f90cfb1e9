#pragma once
// Routines: coroutines owned by a component and resumed by the engine once per frame.
//
//   Routine Blink() {
//       co_await WaitSeconds{0.5f};   // scaled game time
//       co_await NextFrame{};
//   }
//   StartRoutine(Blink());

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "CoroutineCompat.h"
#include "Tween.h"
#include "platform/IHttp.h"

namespace engine {

enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, Until };

/// What a suspended routine waits for; written by the awaitables, read by the scheduler.
struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double untilTime = 0.0;  ///< Seconds: game time, Realtime: real time to resume at
    std::function<bool()> condition;
    int64_t setFrame = -1;  ///< frame in which the wait began; never resumed in the same pass
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;
        uint64_t id = 0;  ///< the scheduler's id, set when the routine starts

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    /// Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {
void BeginWait(Routine::Handle handle, WaitKind kind, double seconds, std::function<bool()> condition);
}

/// Waits for this many seconds of scaled game time.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h, WaitKind::Seconds, seconds, {}); }
    void await_resume() const noexcept {}
};

/// Waits for this many seconds of real time, unaffected by the time scale.
struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h, WaitKind::Realtime, seconds, {}); }
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h, WaitKind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};

/// Resumes after this frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h, WaitKind::EndOfFrame, 0, {}); }
    void await_resume() const noexcept {}
};

/// Resumes in the first routine step in which the condition holds (checked once a frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h, WaitKind::Until, 0, std::move(condition)); }
    void await_resume() const noexcept {}
};

/// Waits for a tween's end and tells whether it completed:
///
///   if (!co_await WaitTween{tweens.Scale(node, 2.0f, 0.3f)}) co_return;  // dropped or killed
///
/// On completion the routine resumes inside the tween step, exactly where a completion callback
/// would run, so a chain of awaits keeps the timing of nested callbacks. A tween killed or dropped
/// without completion resumes it with false on the next routine pass. The tween's completion
/// action belongs to this wait.
class WaitTween {
public:
    explicit WaitTween(TweenRef tween) : tween_(tween), completed_(std::make_shared<bool>(false)) {}
    bool await_ready() const { return !tween_.IsActive(); }
    void await_suspend(Routine::Handle h);
    bool await_resume() const noexcept { return *completed_; }

private:
    TweenRef tween_;
    std::shared_ptr<bool> completed_;
};

/// Sends an HTTP GET and resumes with the reply.
class WebGet {
public:
    explicit WebGet(std::string url);
    /// A GET with its own body options (size ceiling, status only).
    explicit WebGet(platform::HttpRequest request);
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    platform::HttpResponse await_resume();

private:
    struct State {
        bool done = false;
        platform::HttpResponse response;
    };
    platform::HttpRequest request_;
    std::shared_ptr<State> state_;
};

}  // namespace engine
