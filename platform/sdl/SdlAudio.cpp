#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/sdl/SdlLog.h"

namespace platform::sdl {

SdlAudio::SdlAudio(const std::string& assetDir, ILog* log)
    : soundDir_((std::filesystem::path(assetDir) / "sounds").string()), log_(log) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            WriteLog(log_, LogLevel::Warning, std::string("no audio, sounds are off: ") + SDL_GetError());
            return;
        }
        startedAudio_ = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        WriteLog(log_, LogLevel::Warning, std::string("no audio device, sounds are off: ") + Mix_GetError());
        return;
    }
    Mix_AllocateChannels(MIXING_CHANNELS);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : clips_) {
            if (chunk != nullptr) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
    }
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Clip(const std::string& clip) {
    if (auto found = clips_.find(clip); found != clips_.end()) return found->second;
    const bool hasExtension = clip.size() > 4 && clip.compare(clip.size() - 4, 4, ".wav") == 0;
    const std::string path = (std::filesystem::path(soundDir_) / (hasExtension ? clip : clip + ".wav")).string();
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) WriteLog(log_, LogLevel::Warning, "sound not found: " + path);
    clips_[clip] = chunk;
    return chunk;
}

void SdlAudio::PlayOneShot(const std::string& clip, float volume) {
    if (!open_) return;
    Mix_Chunk* chunk = Clip(clip);
    if (chunk == nullptr) return;
    // Any free channel, so a new sound mixes over the ones still playing. The channel is picked here
    // rather than with Mix_PlayChannel(-1) so its volume is set before the mixer thread starts it.
    // When all are busy the new sound is dropped, which is inaudible among sixteen.
    const int volumeLevel = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    for (int channel = 0; channel < MIXING_CHANNELS; ++channel) {
        if (Mix_Playing(channel) != 0) continue;
        Mix_Volume(channel, volumeLevel);
        Mix_PlayChannel(channel, chunk, 0);
        return;
    }
}

int SdlAudio::PlayingCount() const { return open_ ? Mix_Playing(-1) : 0; }

}  // namespace platform::sdl
