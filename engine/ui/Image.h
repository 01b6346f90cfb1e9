#pragma once
#include <string>

#include "Graphic.h"
#include "platform/IRenderer.h"

namespace engine::ui {

/// A sprite or, without one, a plain (optionally rounded) rectangle of color, stretched over the
/// node's rectangle.
class Image : public Graphic {
public:
    /// Resource name ("images/cover_animals"); empty draws a plain rectangle of color.
    std::string sprite;
    /// Draws the luminance only (locked or unavailable items).
    bool greyscale = false;
    /// Corner radius of a plain rectangle, in reference pixels (scaled with the node).
    float cornerRadius = 0.0f;
    /// Fits the texture inside the rectangle, centred, instead of stretching it.
    bool preserveAspect = false;

    void SetSprite(std::string name) { sprite = std::move(name); }
    /// Sets the node's size to the texture's natural size; does nothing when the texture is missing.
    void SetNativeSize();
    /// The texture of the current sprite (looked up once per sprite name); invalid when missing.
    platform::TextureInfo Texture();

protected:
    void Draw(DrawContext& context) override;

private:
    std::string cachedSprite_;
    platform::TextureInfo cachedTexture_;
    bool cacheValid_ = false;
};

}  // namespace engine::ui
