#pragma once
#include <string>

namespace platform {

/// One-shot sound effects; every call mixes over sounds already playing.
class IAudio {
public:
    virtual ~IAudio() = default;
    /// Plays the packaged clip "sounds/<clip>" once. Unknown clips are ignored.
    virtual void PlayOneShot(const std::string& clip, float volume) = 0;
};

}  // namespace platform
