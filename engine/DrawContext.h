#pragma once
#include "platform/IRenderer.h"

namespace engine {

/// What a component's Draw gets: the renderer and the opacity inherited from its ancestors.
class DrawContext {
public:
    explicit DrawContext(platform::IRenderer& renderer) : renderer_(renderer) {}
    platform::IRenderer& Renderer() { return renderer_; }
    /// Product of the alpha of every fading group above the node being drawn.
    float alpha = 1.0f;
    /// Whether the node being drawn is mirrored on each axis (an odd number of negative scales
    /// above it, itself included); both together are half a turn.
    bool flipX = false;
    bool flipY = false;

private:
    platform::IRenderer& renderer_;
};

}  // namespace engine
