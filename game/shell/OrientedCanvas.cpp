/*
 * Recomputes the scaler from the live screen size on waking and before layout, so a turn needs no
 * event.
 */
#include "OrientedCanvas.h"

#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace game::shell {

void OrientedCanvas::Apply() {
    auto* scaler = GetNode().GetComponent<engine::ui::CanvasScaler>();
    if (!scaler) return;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    if (w <= 0 || h <= 0) return;
    const bool landscape = w > h;
    scaler->referenceResolution = landscape ? platform::Vec2{1920, 1080} : platform::Vec2{1080, 1920};
    const float referenceRatio = scaler->referenceResolution.x / scaler->referenceResolution.y;
    // At 2400 x 1080 the ratio 2.22 exceeds 1.78, so height is matched; an equal ratio matches
    // width.
    scaler->matchWidthOrHeight = w / h > referenceRatio ? 1.0f : 0.0f;
}

}  // namespace game::shell
