#pragma once
#include "Graphic.h"
#include "engine/Component.h"

namespace engine::ui {

/// Base of the controls a player can use: whether it reacts, and the colour tint that shows its
/// state on a target graphic.
class Selectable : public Component {
public:
    Selectable() { wantsLayout = true; }

    bool interactable = true;
    /// Shows the state through this graphic's tint; null means the Graphic on the same node.
    Graphic* targetGraphic = nullptr;
    bool useColorTint = true;
    platform::Color normalColor = platform::Color::White();
    platform::Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    platform::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// interactable, allowed by every CanvasGroup above, and active and enabled.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

protected:
    void SetPressed(bool pressed);
    /// Puts the colour of the current state on the target graphic.
    void ApplyTint();

    /// Drops the pressed state and the tint, then calls OnControlDisable.
    void OnDisable() final;
    /// What a control does when it leaves the active hierarchy or is disabled.
    virtual void OnControlDisable() {}
    /// The layout pass is the last step before drawing, so a state changed anywhere in the frame
    /// (a group made non-interactable, a flag cleared) shows in the same frame.
    void OnPreLayout() final { ApplyTint(); }

private:
    Graphic* TintTarget() const;

    bool pressed_ = false;
};

}  // namespace engine::ui
