#pragma once
#include <functional>

#include "engine/Component.h"

namespace engine::ui {
class CanvasScaler;
}

namespace game::shell {

/// Matches the interface scaler to height on screens wider than the standard ratio, else to width.
class ResolutionFixer : public engine::Component {
public:
    engine::ui::CanvasScaler* canvasScaler = nullptr;
    int32_t screenWithStandard = 1920;
    int32_t screenHeightStandard = 1080;
    std::function<void()> OnChangeSize;

    void Fix();

protected:
    void OnEnable() override { Fix(); }
};

}  // namespace game::shell
