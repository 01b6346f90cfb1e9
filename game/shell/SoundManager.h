#pragma once
#include <string>

#include "engine/Instance.h"

namespace game::shell {

/// Plays the game's five sound effects by name; each plays once, over whatever already plays.
class SoundManager : public engine::Instance<SoundManager, engine::InstanceRule::NewestReplaces> {
public:

    static constexpr float EFFECT_VOLUME = 0.7f;

    /// Clip names (resources "sounds/<clip>").
    std::string audioSkip = "skip";
    std::string audioCorrect = "correct";
    std::string audioTimeUp = "time";
    std::string audioClick = "click";
    std::string audioStart = "start";

    /// "skip", "correct", "time", "click" or "start" (exact); any other name plays nothing.
    void PlaySound(const std::string& name);

protected:
};

}  // namespace game::shell
