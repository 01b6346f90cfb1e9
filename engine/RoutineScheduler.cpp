/*
 * Keeps started coroutines in one flat array and resumes each when its wait is over. Start, Step
 * and ResumeNow all go through Resume, which runs a coroutine to its next suspension and then
 * settles whether it has finished. Stopping or finishing only marks an entry dead. Compact frees
 * dead entries once stepDepth_ is back to 0, so indexes and coroutine frames stay valid while a
 * routine is on the call stack.
 */
#include "RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "Log.h"
#include "Time.h"

namespace engine {
RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
}

uint64_t RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    const uint64_t id = nextId_++;
    handle.promise().id = id;
    entries_.push_back(Entry{id, owner, handle, false, false});
    // The routine runs at once up to its first wait, as the caller expects.
    Resume(entries_.size() - 1);
    if (stepDepth_ == 0) Compact();
    // A routine that ended or was stopped before its first wait is already dead here, so the
    // caller gets 0, which is never a real id because nextId_ starts at 1.
    return IsRunning(id) ? id : 0;
}

// A routine may stop itself: it runs on to its next suspension and is not resumed after that.
void RoutineScheduler::Stop(uint64_t id) {
    for (auto& e : entries_) {
        if (e.id == id) e.dead = true;
    }
    if (stepDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    bool any = false;
    for (auto& e : entries_) {
        if (e.owner == owner && !e.dead) {
            e.dead = true;
            any = true;
        }
    }
    if (any && stepDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && !e.dead; });
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void RoutineScheduler::Resume(size_t index) {
    Routine::Handle handle = entries_[index].handle;
    entries_[index].running = true;
    // Cleared so that a kind still None after resume() shows a suspension that set no wait.
    handle.promise().wait.kind = WaitKind::None;
    ++stepDepth_;
    handle.resume();
    --stepDepth_;
    // Resuming may have started routines and grown the array: index again.
    Entry& entry = entries_[index];
    entry.running = false;
    if (handle.done()) {
        if (handle.promise().error) {
            try {
                std::rethrow_exception(handle.promise().error);
            } catch (const std::exception& error) {
                Log::Error(std::string("Routine failed: ") + error.what());
            } catch (...) {
                Log::Error("Routine failed with an unknown error");
            }
        }
        entry.dead = true;
    } else if (handle.promise().wait.kind == WaitKind::None) {
        // Suspended on something that is not one of our waits: treat it as the next frame.
        handle.promise().wait.kind = WaitKind::NextFrame;
        // Stamped with the current frame, so a suspension in frame 10 resumes in frame 11, not in
        // a later pass of frame 10.
        handle.promise().wait.setFrame = Time::FrameCount();
    }
}

void RoutineScheduler::Step(bool endOfFrame) {
    const int64_t frame = Time::FrameCount();
    ++stepDepth_;
    // Routines started during the pass land beyond count and are not visited; they have already
    // run to their first wait.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].dead || entries_[i].running) continue;
        WaitRequest& wait = entries_[i].handle.promise().wait;
        bool ready = false;
        if (endOfFrame) {
            // The frame stamp is not checked here, so an end-of-frame wait begun in this frame
            // also ends in it.
            ready = wait.kind == WaitKind::EndOfFrame;
        } else if (wait.setFrame != frame) {
            switch (wait.kind) {
                case WaitKind::Seconds: ready = Time::Now() + Time::EPSILON_SECONDS >= wait.untilTime; break;
                case WaitKind::Realtime:
                    ready = Time::RealtimeSinceStartup() + Time::EPSILON_SECONDS >= wait.untilTime;
                    break;
                case WaitKind::NextFrame: ready = true; break;
                case WaitKind::Until: ready = !wait.condition || wait.condition(); break;
                case WaitKind::EndOfFrame:
                case WaitKind::None: break;
            }
        }
        if (ready) {
            // Dropped before resuming, because the routine may store a new condition in the same
            // request.
            if (wait.kind == WaitKind::Until) wait.condition = nullptr;
            Resume(i);
        }
    }
    --stepDepth_;
    if (stepDepth_ == 0) Compact();
}

// Ignores the wait's kind and frame stamp, so a wait can end in the very frame it began.
void RoutineScheduler::ResumeNow(uint64_t id) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id != id) continue;
        if (entries_[i].dead || entries_[i].running) return;
        entries_[i].handle.promise().wait.condition = nullptr;
        Resume(i);
        if (stepDepth_ == 0) Compact();
        return;
    }
}

void RoutineScheduler::Compact() {
    auto keep = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        // A coroutine may be destroyed only while suspended, so a dead entry that is still running
        // stays for a later call.
        if (!e.dead || e.running) return false;
        if (e.handle) e.handle.destroy();
        e.handle = {};
        return true;
    });
    entries_.erase(keep, entries_.end());
}

}  // namespace engine
