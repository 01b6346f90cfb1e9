#include "JustButton.h"

#include <map>

#include "engine/Log.h"

namespace game::widgets {

const JustButton::GreyscaleMaterial* JustButton::GreyscaleMaterial::Load(const std::string& name) {
    // std::map keeps its elements in place, so the pointers handed out stay valid for the run.
    static std::map<std::string, GreyscaleMaterial, std::less<>> loaded;
    auto it = loaded.find(name);
    if (it == loaded.end()) it = loaded.emplace(name, GreyscaleMaterial(name)).first;
    return &it->second;
}

const JustButton::GreyscaleMaterial* JustButton::GreyMaterial() {
    if (!mGreyMat) mGreyMat = GreyscaleMaterial::Load(GREYSCALE_MATERIAL);
    return mGreyMat;
}

platform::Vec2 JustButton::PivotPoint(PivotForScale pivot) {
    switch (pivot) {
        case PivotForScale::Bot: return {0.5f, 0.0f};
        case PivotForScale::Top: return {0.5f, 1.0f};
        case PivotForScale::TopLeft: return {0.0f, 1.0f};
        case PivotForScale::BotLeft: return {0.0f, 0.0f};
        case PivotForScale::TopRight: return {1.0f, 1.0f};
        case PivotForScale::BotRight: return {1.0f, 0.0f};
        case PivotForScale::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 0.5f};
}

void JustButton::SetPivot(engine::Node* node, platform::Vec2 pivot) {
    if (!node) return;
    // The rectangle's bottom-left corner in the parent's space is the pivot's local position
    // minus pivot × scaled size. Keeping that corner fixed is the move by size × (old − new pivot)
    // against its sign; computing it from the corner also holds for stretched anchors (whose
    // reference point follows the pivot) and for a scale other than 1.
    const auto corner = [node] {
        const platform::Vec2 size = node->Size() * node->LocalScale();
        return node->LocalPosition() - node->Transform().pivot * size;
    };
    const platform::Vec2 before = corner();
    node->SetPivot(pivot);
    node->SetAnchoredPosition(node->AnchoredPosition() + (before - corner()));
}

void JustButton::ApplyPivot() {
    mPrePivot = static_cast<int>(mPivotForFX);
    const platform::Vec2 pivot = PivotPoint(mPivotForFX);
    SetPivot(&GetNode(), pivot);
    for (engine::Node* related : mRelatedObjects) SetPivot(related, pivot);
}

void JustButton::SetScale(platform::Vec2 scale) {
    GetNode().SetLocalScale(scale);
    for (engine::Node* related : mRelatedObjects) {
        if (related) related->SetLocalScale(scale);
    }
}

void JustButton::Start() {
    mPrePivot = static_cast<int>(mPivotForFX);
    if (mEnabledFX) ApplyPivot();
}

void JustButton::OnEnable() {
    if (mEnabledFX) SetScale(mInitialScale);
}

void JustButton::OnControlDisable() {
    if (mEnabledFX) SetScale(mInitialScale);
}

void JustButton::RefreshPivot() { ApplyPivot(); }

void JustButton::OnPointerDown(const engine::PointerEventData& data) {
    if (!mActive && mInactionStateAction) {
        // The action may call SetEnable(true): mActive is read again below, so the same press
        // then goes on as a normal one. Copy it first, as it may also replace itself.
        const std::function<void()> action = mInactionStateAction;
        action();
    }
    if (mActive) Button::OnPointerDown(data);
    if (mEnabledFX) {
        if (static_cast<int>(mPivotForFX) != mPrePivot) ApplyPivot();
        SetScale(mInitialScale * PRESS_SCALE);
    }
}

void JustButton::OnPointerUp(const engine::PointerEventData& data) {
    if (mActive) Button::OnPointerUp(data);
    if (mEnabledFX) SetScale(mInitialScale);
}

void JustButton::OnPointerClick(const engine::PointerEventData& data) {
    if (mActive) Button::OnPointerClick(data);
}

void JustButton::SetEnable(bool pValue) {
    mActive = pValue;
    SetEnabled(pValue || mInactionStateAction != nullptr);
    if (pValue) {
        if (mImgSwapEnabled) {
            if (engine::ui::Image* image = img()) image->SetSprite(mImgActive);
        } else {
            SetImgMaterial(nullptr);
        }
        return;
    }
    // The release of a press held while this happens no longer reaches the engine button, so its
    // pressed look is dropped here (switching the component off drops it too).
    if (IsPressed()) SetPressed(false);
    if (mImgSwapEnabled) {
        if (engine::ui::Image* image = img()) image->SetSprite(mImgInactive);
    } else {
        SetScale(mInitialScale);
        SetImgMaterial(GreyMaterial());
    }
}

bool JustButton::Enabled() const { return Component::Enabled() && mActive; }

void JustButton::SetInactiveStateAction(std::function<void()> pAction) {
    mInactionStateAction = std::move(pAction);
    SetEnabled(mActive || mInactionStateAction != nullptr);
}

void JustButton::GreyOn() { SetImgMaterial(GreyMaterial()); }

void JustButton::GreyOff() { SetImgMaterial(nullptr); }

engine::ui::Image* JustButton::img() {
    if (!mImg) {
        engine::ui::Graphic* graphic = targetGraphic ? targetGraphic : GetNode().GetComponent<engine::ui::Graphic>();
        mImg = dynamic_cast<engine::ui::Image*>(graphic);
    }
    return mImg;
}

const JustButton::GreyscaleMaterial* JustButton::imgMaterial() {
    engine::ui::Image* image = img();
    return image && image->greyscale ? GreyMaterial() : nullptr;
}

void JustButton::SetImgMaterial(const GreyscaleMaterial* material) {
    engine::ui::Image* image = img();
    if (!image) {
        engine::Log::Info("JustButton " + GetNode().Name() + ": no image to change the look of");
        return;
    }
    image->greyscale = material != nullptr;
}

}  // namespace game::widgets
