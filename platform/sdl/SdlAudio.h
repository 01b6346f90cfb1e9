#pragma once
// One-shot sound effects through SDL_mixer.

#include <SDL_mixer.h>

#include <map>
#include <string>

#include "platform/IAudio.h"
#include "platform/ILog.h"

namespace platform::sdl {

class SdlAudio : public IAudio {
public:
    /// Opens the audio device (44.1 kHz stereo, MIXING_CHANNELS channels). Clips come from
    /// assetDir/sounds/<clip>.wav. Without a device it logs once and stays silent.
    explicit SdlAudio(const std::string& assetDir, ILog* log = nullptr);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// volume 0..1; clips are loaded on first use and kept.
    void PlayOneShot(const std::string& clip, float volume) override;

    bool IsOpen() const { return open_; }
    /// Channels playing right now.
    int PlayingCount() const;

    static constexpr int MIXING_CHANNELS = 16;

private:
    Mix_Chunk* Clip(const std::string& clip);

    std::string soundDir_;
    ILog* log_;
    bool startedAudio_ = false;  ///< this object initialised SDL's audio subsystem
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> clips_;  ///< null entries remember clips that failed to load
};

}  // namespace platform::sdl
