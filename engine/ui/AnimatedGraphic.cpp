/*
 * Plays one key-frame clip at a time on its node. SetAnimation picks the clip and poses its start
 * at once; Update then advances it by scaled game time. Scale and position are built from the
 * resting values read in Awake, which must therefore run first, so offsets do not pile up from
 * frame to frame.
 */
#include "AnimatedGraphic.h"

#include <cmath>

#include "CanvasGroup.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace engine::ui {

void AnimatedGraphic::Awake() {
    restPosition_ = GetNode().AnchoredPosition();
    restScale_ = GetNode().LocalScale();
}

void AnimatedGraphic::SetAnimation(const std::string& name, bool loop) {
    const auto it = animations.find(name);
    if (it == animations.end()) return;
    current_ = name;
    loop_ = loop;
    time_ = 0.0f;
    Apply(it->second, 0.0f);
}

void AnimatedGraphic::Update() {
    const auto it = animations.find(current_);
    if (it == animations.end()) return;
    const Animation& animation = it->second;
    time_ += Time::DeltaTime();
    float t = time_;
    if (animation.durationSeconds > 0.0f) {
        // With a duration of 2 s and time_ at 4.5 s, a loop shows 0.5 s and a single run holds at
        // 2 s.
        t = loop_ ? std::fmod(time_, animation.durationSeconds) : std::min(time_, animation.durationSeconds);
    }
    Apply(animation, t);
}

void AnimatedGraphic::Apply(const Animation& animation, float time) {
    if (animation.keys.empty()) return;
    Keyframe value = animation.keys.front();
    for (size_t i = 1; i < animation.keys.size(); ++i) {
        const Keyframe& a = animation.keys[i - 1];
        const Keyframe& b = animation.keys[i];
        if (time <= a.timeSeconds) break;
        if (time >= b.timeSeconds) {
            value = b;
            continue;
        }
        // Reached only when time lies strictly between the two keys, so keys sharing a time never
        // cause a division by zero.
        const float k = ApplyEase(Ease::InOutSine, (time - a.timeSeconds) / (b.timeSeconds - a.timeSeconds));
        value = {time, a.scale + (b.scale - a.scale) * k, a.offsetY + (b.offsetY - a.offsetY) * k,
                 a.alpha + (b.alpha - a.alpha) * k};
        break;
    }
    GetNode().SetLocalScale(restScale_ * value.scale);
    GetNode().SetAnchoredPosition({restPosition_.x, restPosition_.y + value.offsetY});
    if (auto* group = GetNode().GetComponent<CanvasGroup>()) group->alpha = value.alpha;
}

}  // namespace engine::ui
