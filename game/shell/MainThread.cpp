#include "MainThread.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace game::shell {

MainThread* MainThread::instance_ = nullptr;

MainThread* MainThread::Instance() {
    if (!instance_) engine::Log::Error("The main-thread queue was asked for before it exists");
    return instance_;
}

void MainThread::Awake() {
    if (instance_ && instance_ != this) {
        engine::Node::Destroy(&GetNode());
        return;
    }
    instance_ = this;
}

void MainThread::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void MainThread::Enqueue(std::function<void()> action, int frames) {
    engine::Engine::Get().Queue().PostAfterFrames(std::move(action), frames);
}

void MainThread::EnqueueAfterSeconds(std::function<void()> action, double seconds) {
    engine::Engine::Get().Queue().PostAfterSeconds(std::move(action), seconds);
}

}  // namespace game::shell
