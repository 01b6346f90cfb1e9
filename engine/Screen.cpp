/*
 * Answers size queries from the engine's renderer and resizes its output to match the chosen
 * orientation. Without an engine or renderer, both sizes are 0.
 */
#include "Screen.h"

#include <algorithm>

#include "Engine.h"

namespace engine {

int Screen::Width() {
    return Engine::Exists() && Engine::Get().Services().renderer ? Engine::Get().Services().renderer->Width() : 0;
}

int Screen::Height() {
    return Engine::Exists() && Engine::Get().Services().renderer ? Engine::Get().Services().renderer->Height() : 0;
}

void Screen::SetOrientation(Orientation value) {
    // Stored before the renderer check, so the choice holds even when there is nothing to resize.
    orientation = value;
    if (!Engine::Exists() || !Engine::Get().Services().renderer) return;
    platform::IRenderer& renderer = *Engine::Get().Services().renderer;
    const int w = renderer.Width();
    const int h = renderer.Height();
    const int longSide = std::max(w, h);
    const int shortSide = std::min(w, h);
    // Portrait turns 1280x720 into 720x1280; an output already upright, or square, is left alone.
    if (value == Orientation::Portrait && w > h) renderer.Resize(shortSide, longSide);
    if (value == Orientation::LandscapeLeft && h > w) renderer.Resize(longSide, shortSide);
}

const char* OrientationName(Orientation value) {
    return value == Orientation::Portrait ? "portrait" : "landscape-left";
}

}  // namespace engine
