#include "Routine.h"

#include "Engine.h"
#include "Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {

void BeginWait(Routine::Handle handle, WaitKind kind, double seconds, std::function<bool()> condition) {
    WaitRequest& wait = handle.promise().wait;
    wait.kind = kind;
    wait.setFrame = Time::FrameCount();
    if (kind == WaitKind::Seconds) wait.untilTime = Time::Now() + seconds;
    if (kind == WaitKind::Realtime) wait.untilTime = Time::RealtimeSinceStartup() + seconds;
    wait.condition = std::move(condition);
}

}  // namespace detail

void WaitTween::await_suspend(Routine::Handle h) {
    const TweenRef tween = tween_;
    detail::BeginWait(h, WaitKind::Until, 0, [tween] { return !tween.IsActive(); });
    const uint64_t id = h.promise().id;
    auto completed = completed_;
    tween_.OnComplete([id, completed] {
        *completed = true;
        if (Engine::Exists()) Engine::Get().Routines().ResumeNow(id);
    });
}

WebGet::WebGet(std::string url) : state_(std::make_shared<State>()) { request_.url = std::move(url); }

WebGet::WebGet(platform::HttpRequest request) : request_(std::move(request)), state_(std::make_shared<State>()) {}

void WebGet::await_suspend(Routine::Handle h) {
    auto state = state_;
    detail::BeginWait(h, WaitKind::Until, 0, [state] { return state->done; });
    platform::IHttp* http = Engine::Exists() ? Engine::Get().Services().http : nullptr;
    if (!http) {
        state->response.error = "no network service";
        state->done = true;
        return;
    }
    http->Request(request_, [state](const platform::HttpResponse& response) {
        state->response = response;
        state->done = true;
    });
}

platform::HttpResponse WebGet::await_resume() { return state_->response; }

}  // namespace engine
