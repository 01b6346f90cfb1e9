/*
 * Scrolls content by changing its anchored position, while the bounds are worked out from world
 * rectangles. A drag moves and clamps the content at once; Update compares positions between
 * frames to estimate a velocity, then coasts on it after release until it fades or an end is hit.
 * previousPosition_ ties these together: starting a drag or setting a normalized position
 * resynchronises it, so an earlier jump is not taken for speed.
 */
#include "ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace engine::ui {
namespace {

/// Velocities below this (content units per second) stop the coasting.
constexpr float STOP_SPEED = 1.0f;
/// How fast the drag velocity estimate follows the latest movement, per second.
constexpr float VELOCITY_SMOOTHING_PER_SECOND = 10.0f;

Vec2 ParentScale(const Node& node) { return node.Parent() ? node.Parent()->WorldScale() : Vec2{1, 1}; }

}  // namespace

void ScrollRect::OnEnable() {
    velocity_ = {0, 0};
    dragging_ = false;
    if (content) previousPosition_ = content->AnchoredPosition();
}

void ScrollRect::OnDisable() {
    velocity_ = {0, 0};
    dragging_ = false;
}

void ScrollRect::MoveContentWorld(Vec2 worldOffset) {
    if (!content) return;
    const Vec2 scale = ParentScale(*content);
    // Anchored positions are in the parent's units: a world offset of 10 under a parent scale of 2
    // becomes 5. A zero scale gives no movement instead of a division by zero.
    Vec2 local{scale.x != 0 ? worldOffset.x / scale.x : 0.0f, scale.y != 0 ? worldOffset.y / scale.y : 0.0f};
    if (!horizontal) local.x = 0;
    if (!vertical) local.y = 0;
    content->SetAnchoredPosition(content->AnchoredPosition() + local);
}

std::pair<bool, bool> ScrollRect::ClampContent() {
    if (!content) return {false, false};
    const platform::RectF view = View().WorldRect();
    const platform::RectF box = content->WorldRect();
    Vec2 offset{0, 0};
    if (horizontal) {
        if (box.w <= view.w || box.x > view.x) {
            offset.x = view.x - box.x;  // start (left edge) aligned
        } else if (box.x + box.w < view.x + view.w) {
            // With a view from 0 to 100 and content from -250 to 50, the offset is 50, which
            // brings the right edges together.
            offset.x = (view.x + view.w) - (box.x + box.w);
        }
    }
    // World y grows upwards, so the start is the high edge, y + h, and the far end is reached when
    // the content's bottom meets the view's.
    if (vertical) {
        const float viewTop = view.y + view.h;
        const float boxTop = box.y + box.h;
        if (box.h <= view.h || boxTop < viewTop) {
            offset.y = viewTop - boxTop;  // start (top edge) aligned
        } else if (box.y > view.y) {
            offset.y = view.y - box.y;
        }
    }
    // Sub-pixel differences come from float rounding of the transforms, not from real overshoot.
    constexpr float EPSILON_PX = 0.001f;
    const bool moveX = std::fabs(offset.x) > EPSILON_PX;
    const bool moveY = std::fabs(offset.y) > EPSILON_PX;
    if (moveX || moveY) MoveContentWorld({moveX ? offset.x : 0.0f, moveY ? offset.y : 0.0f});
    return {moveX, moveY};
}

void ScrollRect::OnBeginDrag(const PointerEventData& /*data*/) {
    dragging_ = true;
    velocity_ = {0, 0};
    if (content) previousPosition_ = content->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!content || !IsActiveAndEnabled()) return;
    MoveContentWorld(data.delta);
    ClampContent();
}

void ScrollRect::OnEndDrag(const PointerEventData& /*data*/) { dragging_ = false; }

void ScrollRect::Update() {
    if (!content) return;
    const float dt = Time::UnscaledDeltaTime();
    // The estimate divides by dt. Returning here leaves previousPosition_ alone, so movement made
    // in this frame still counts in the next one.
    if (dt <= 0.0f) return;
    const Vec2 position = content->AnchoredPosition();
    if (dragging_) {
        if (inertia) {
            const Vec2 latest = (position - previousPosition_) * (1.0f / dt);
            // At dt 0.02 the estimate closes a fifth of the gap to the latest speed; the cap keeps
            // frames longer than 0.1 s from overshooting it. Holding the pointer still during a
            // drag therefore lets the speed fade.
            const float follow = std::min(1.0f, dt * VELOCITY_SMOOTHING_PER_SECOND);
            velocity_ = velocity_ + (latest - velocity_) * follow;
        }
    } else if (!inertia) {
        velocity_ = {0, 0};
    } else if (velocity_.x != 0.0f || velocity_.y != 0.0f) {
        // The power makes the decay independent of the frame rate: two steps of 0.5 s keep about
        // 0.367 each, together the 0.135 of one full second.
        const float keep = std::pow(decelerationRate, dt);
        velocity_ = velocity_ * keep;
        if (std::fabs(velocity_.x) < STOP_SPEED) velocity_.x = 0;
        if (std::fabs(velocity_.y) < STOP_SPEED) velocity_.y = 0;
        Vec2 step = velocity_ * dt;
        if (!horizontal) step.x = 0;
        if (!vertical) step.y = 0;
        content->SetAnchoredPosition(position + step);
        const auto [hitX, hitY] = ClampContent();
        // An axis that reached its end stops, while the other may coast on.
        if (hitX) velocity_.x = 0;
        if (hitY) velocity_.y = 0;
    }
    // Read again after clamping, so the next estimate starts from where the content really is.
    previousPosition_ = content->AnchoredPosition();
}

Vec2 ScrollRect::NormalizedPosition() const {
    if (!content) return {0, 1};
    const platform::RectF view = View().WorldRect();
    const platform::RectF box = content->WorldRect();
    Vec2 result{0, 1};
    // Content 300 wide in a view of 100 has an excess of 200; shifted 50 to the left it reads
    // 0.25. Without excess the start value stays.
    if (const float excess = box.w - view.w; excess > 0) result.x = std::clamp((view.x - box.x) / excess, 0.0f, 1.0f);
    if (const float excess = box.h - view.h; excess > 0) {
        const float scrolledDown = (box.y + box.h) - (view.y + view.h);
        result.y = std::clamp(1.0f - scrolledDown / excess, 0.0f, 1.0f);
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    if (!content) return;
    const platform::RectF view = View().WorldRect();
    const platform::RectF box = content->WorldRect();
    Vec2 offset{0, 0};
    if (const float excess = box.w - view.w; excess > 0) {
        offset.x = (view.x - std::clamp(position.x, 0.0f, 1.0f) * excess) - box.x;
    }
    if (const float excess = box.h - view.h; excess > 0) {
        // The inverse of NormalizedPosition: 1 aligns the tops, 0 raises the content by the whole
        // excess so that the bottoms meet.
        const float targetTop = view.y + view.h + (1.0f - std::clamp(position.y, 0.0f, 1.0f)) * excess;
        offset.y = targetTop - (box.y + box.h);
    }
    MoveContentWorld(offset);
    velocity_ = {0, 0};
    previousPosition_ = content->AnchoredPosition();
}

}  // namespace engine::ui
