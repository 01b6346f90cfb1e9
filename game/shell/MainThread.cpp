/*
 * The object holds no queue itself: both calls move the action into the engine's own queue, which
 * counts the delay in frames or in seconds.
 */
#include "MainThread.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace game::shell {


MainThread* MainThread::Instance() {
    if (!instance) engine::Log::Error("The main-thread queue was asked for before it exists");
    return instance;
}

void MainThread::Enqueue(std::function<void()> action, int frames) {
    engine::Engine::Get().Queue().PostAfterFrames(std::move(action), frames);
}

void MainThread::EnqueueAfterSeconds(std::function<void()> action, double seconds) {
    engine::Engine::Get().Queue().PostAfterSeconds(std::move(action), seconds);
}

}  // namespace game::shell
