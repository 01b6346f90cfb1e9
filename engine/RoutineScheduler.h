#pragma once
// Routines bound to components. Entries live in one flat array compacted in place, so a frame
// allocates nothing once the array has grown to its working size.

#include <cstdint>
#include <vector>

#include "Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    /// Runs the routine up to its first wait; returns its id (0 when it finished at once).
    uint64_t Start(Component* owner, Routine routine);
    void Stop(uint64_t id);
    void StopAll(const Component* owner);
    /// Resumes every routine whose wait is over. endOfFrame selects the end-of-frame waiters.
    void Step(bool endOfFrame);
    /// Resumes the routine at once if it is suspended (a wait that ends outside the routine pass,
    /// such as a tween's completion); a stopped or running routine is left alone.
    void ResumeNow(uint64_t id);
    size_t RunningCount() const;
    bool IsRunning(uint64_t id) const;

private:
    struct Entry {
        uint64_t id = 0;
        Component* owner = nullptr;
        Routine::Handle handle;
        bool running = false;
        bool dead = false;
    };
    void Resume(size_t index);
    void Compact();
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int stepDepth_ = 0;
};

}  // namespace engine
