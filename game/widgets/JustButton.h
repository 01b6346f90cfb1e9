#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/Geometry.h"

namespace game::widgets {

/// The point of the button's rectangle around which the press effect shrinks it.
enum class PivotForScale { Bot = 0, Top = 1, TopLeft = 2, BotLeft = 3, TopRight = 4, BotRight = 5, Center = 6 };

/// The button of every screen: the engine button (click event, pressed look) plus a press effect
/// that shrinks it and its related elements to 95 % around an edge or corner, an inactive state
/// that looks grey (or shows another sprite) and ignores taps, and an optional action that runs
/// when it is pressed while inactive.
///
/// "Switched on" is the engine component's own enabled flag (Component::SetEnabled): while it is
/// off the event system routes no press to the button. "Active" is mActive, the game's notion.
class JustButton : public engine::ui::Button {
public:
    /// The greyscale look. The engine has no shaders: an Image draws luminance only while its
    /// greyscale flag is set, so this material merely names that look. Putting it on an image sets
    /// image->greyscale; clearing the image's material resets the flag.
    class GreyscaleMaterial {
    public:
        /// The material of that name, made on first request and kept for the whole run.
        static const GreyscaleMaterial* Load(const std::string& name);
        const std::string& Name() const { return name_; }

        explicit GreyscaleMaterial(std::string name) : name_(std::move(name)) {}

    private:
        std::string name_;
    };

    /// Shrink factor of the press effect, applied to mInitialScale.
    static constexpr float PRESS_SCALE = 0.95f;
    /// Resource name of the shared greyscale material.
    static constexpr const char* GREYSCALE_MATERIAL = "Greyscale";

    PivotForScale mPivotForFX = PivotForScale::Bot;
    bool mEnabledFX = true;
    /// Other elements that shrink and recover with the button; null entries are skipped. Not owned.
    std::vector<engine::Node*> mRelatedObjects;
    /// Scale of the button (and of the related elements) at rest.
    platform::Vec2 mInitialScale{1.0f, 1.0f};
    /// The inactive state swaps the image's sprite instead of greying it.
    bool mImgSwapEnabled = false;
    /// Sprite resource names for the active and the inactive state (used with mImgSwapEnabled).
    std::string mImgActive;
    std::string mImgInactive;

    /// Sets the game's active state. The component stays switched on when active or when an
    /// inactive-state action is set, and is switched off otherwise.
    void SetEnable(bool pValue);
    /// Switched on and active. Hides Component::Enabled on purpose: callers of a JustButton ask
    /// whether it can be used; Component::Enabled() still gives the bare flag.
    bool Enabled() const;
    /// Runs on a press while inactive; the component is switched on exactly when the button is
    /// active or an action is set. An empty action removes it.
    void SetInactiveStateAction(std::function<void()> pAction);
    /// Puts the greyscale material on the image without changing the active state.
    void GreyOn();
    /// Clears the image's material without changing the active state.
    void GreyOff();
    /// Applies mPivotForFX to the button and its related elements again.
    void RefreshPivot();

    /// The target graphic when it is an Image (looked up on first use, again while there is none).
    engine::ui::Image* img();
    /// The greyscale material when the image shows it, else null.
    const GreyscaleMaterial* imgMaterial();
    /// Null clears the image's material (normal look).
    void SetImgMaterial(const GreyscaleMaterial* material);
    engine::Node& rectTransform() const { return GetNode(); }
    std::vector<engine::Node*>& relatedObjects() { return mRelatedObjects; }

    /// The pivot point (x, y; 0 left or bottom, 1 right or top) of a choice.
    static platform::Vec2 PivotPoint(PivotForScale pivot);
    /// Changes node's pivot and moves it so that its rectangle stays where it was. Null is skipped.
    static void SetPivot(engine::Node* node, platform::Vec2 pivot);

    /// Runs the inactive-state action if inactive, then presses (when active) and shrinks.
    void OnPointerDown(const engine::PointerEventData& data) override;
    /// Releases (when active) and restores the resting scale.
    void OnPointerUp(const engine::PointerEventData& data) override;
    /// Reaches the click listeners only while active.
    void OnPointerClick(const engine::PointerEventData& data) override;

protected:
    void OnEnable() override;
    void Start() override;
    void OnControlDisable() override;

private:
    void ApplyPivot();
    void SetScale(platform::Vec2 scale);
    static const GreyscaleMaterial* GreyMaterial();

    engine::ui::Image* mImg = nullptr;
    int mPrePivot = static_cast<int>(PivotForScale::Bot);
    std::function<void()> mInactionStateAction;
    bool mActive = true;
    static inline const GreyscaleMaterial* mGreyMat = nullptr;
};

}  // namespace game::widgets
