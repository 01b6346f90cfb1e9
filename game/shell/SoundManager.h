#pragma once
#include <string>

#include "engine/Component.h"

namespace game::shell {

/// Plays the game's five sound effects by name; each plays once, over whatever already plays.
class SoundManager : public engine::Component {
public:
    /// The newest one; a new one removes the object of the previous one.
    static SoundManager* instance;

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
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game::shell
