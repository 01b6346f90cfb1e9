#pragma once
// A graphic that plays named animations: key frames of scale, vertical offset and opacity, applied
// to its node every frame. The game's stand-in for a skeletal animation with named clips.

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine::ui {

class AnimatedGraphic : public Component {
public:
    struct Keyframe {
        float timeSeconds = 0.0f;
        float scale = 1.0f;
        float offsetY = 0.0f;  ///< added to the node's resting anchored position
        float alpha = 1.0f;    ///< multiplies the node's CanvasGroup alpha, when it has one
    };
    struct Animation {
        float durationSeconds = 1.0f;
        std::vector<Keyframe> keys;  ///< in time order; eased between neighbours
    };

    std::map<std::string, Animation> animations;

    /// Starts the named animation from its beginning (looping or once); unknown names are ignored.
    void SetAnimation(const std::string& name, bool loop);
    const std::string& CurrentAnimation() const { return current_; }
    bool IsLooping() const { return loop_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply(const Animation& animation, float time);
    std::string current_;
    bool loop_ = false;
    float time_ = 0.0f;
    platform::Vec2 restPosition_;
    platform::Vec2 restScale_{1, 1};
};

}  // namespace engine::ui
