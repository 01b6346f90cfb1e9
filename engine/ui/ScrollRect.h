#pragma once
#include <utility>

#include "engine/Component.h"
#include "engine/PointerEvents.h"

namespace engine::ui {

/// Moves content inside viewport by drags, with inertia after release. The content cannot be
/// dragged past its ends; content smaller than the viewport stays at its start (top, left).
class ScrollRect : public Component, public IDragHandler {
public:
    ScrollRect() { wantsLayout = true; }

    /// Moved through its anchoredPosition; usually a child of the viewport.
    Node* content = nullptr;
    /// The visible window; null means this component's node.
    Node* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    /// Fraction of the velocity left after one second of coasting.
    float decelerationRate = 0.135f;

    /// 0..1 on each axis: x 0 = left end shown, y 1 = top end shown.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    /// Content units per second (real time), on the axes that scroll.
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Coasting and the velocity estimate, on unscaled time so a paused game still scrolls.
    void Update() override;
    /// Keeps the content in bounds after the layout pass has resized it.
    void OnLayout() override { ClampContent(); }

private:
    Node& View() const { return viewport ? *viewport : GetNode(); }
    /// Moves the content by a world-space offset on the scrolling axes.
    void MoveContentWorld(Vec2 worldOffset);
    /// Brings the content back in bounds; returns per axis whether it had to be moved.
    std::pair<bool, bool> ClampContent();

    Vec2 velocity_{0, 0};
    Vec2 previousPosition_{0, 0};
    bool dragging_ = false;
};

}  // namespace engine::ui
