#include "SoundManager.h"

#include "engine/Engine.h"

namespace game::shell {


void SoundManager::PlaySound(const std::string& name) {
    const std::string* clip = nullptr;
    if (name == "skip") {
        clip = &audioSkip;
    } else if (name == "correct") {
        clip = &audioCorrect;
    } else if (name == "time") {
        clip = &audioTimeUp;
    } else if (name == "click") {
        clip = &audioClick;
    } else if (name == "start") {
        clip = &audioStart;
    }
    platform::IAudio* audio = engine::Engine::Exists() ? engine::Engine::Get().Services().audio : nullptr;
    // Below full volume so that two effects at once stay clear of clipping.
    if (clip && audio) audio->PlayOneShot(*clip, EFFECT_VOLUME);
}

}  // namespace game::shell
