/*
 * Fix runs on every enable, looks up the scaler if none is assigned, and calls OnChangeSize even
 * when no scaler was found.
 */
#include "ResolutionFixer.h"

#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace game::shell {

void ResolutionFixer::Fix() {
    const float screenRatio = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // The casts keep the fraction: 1920 / 1080 in integers would be 1.
    const float standardRatio = static_cast<float>(screenWithStandard) / static_cast<float>(screenHeightStandard);
    if (!canvasScaler) canvasScaler = GetNode().GetComponent<engine::ui::CanvasScaler>();
    if (canvasScaler) canvasScaler->matchWidthOrHeight = screenRatio > standardRatio ? 1.0f : 0.0f;
    if (OnChangeSize) OnChangeSize();
}

}  // namespace game::shell
