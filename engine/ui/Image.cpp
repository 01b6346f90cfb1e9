/*
 * Draws a plain rectangle or a texture with the tint from DrawColor, and leaves early when nothing
 * would show. Draw and SetNativeSize both get the texture through Texture, which keeps the last
 * lookup.
 */
#include "Image.h"

#include <algorithm>

#include "engine/DrawContext.h"
#include "engine/Engine.h"

namespace engine::ui {

platform::TextureInfo Image::Texture() {
    if (sprite.empty()) return {};
    // sprite can be set directly, so the name is compared on each call instead of relying on
    // SetSprite to reset the cache.
    if (cacheValid_ && cachedSprite_ == sprite) return cachedTexture_;
    // Nothing is cached without a renderer, so a later call tries again.
    if (!Engine::Exists() || !Engine::Get().Services().renderer) return {};
    cachedTexture_ = Engine::Get().Services().renderer->LoadTexture(sprite);
    cachedSprite_ = sprite;
    cacheValid_ = true;
    return cachedTexture_;
}

void Image::SetNativeSize() {
    const platform::TextureInfo texture = Texture();
    if (!texture.Valid()) return;
    GetNode().SetSize({static_cast<float>(texture.width), static_cast<float>(texture.height)});
}

void Image::Draw(DrawContext& context) {
    platform::Color tint = DrawColor(context);
    if (tint.a <= 0.0f) return;
    platform::RectF rect = GetNode().ScreenRect();
    if (rect.w <= 0.0f || rect.h <= 0.0f) return;
    if (sprite.empty()) {
        if (greyscale) {
            const float luminance = 0.299f * tint.r + 0.587f * tint.g + 0.114f * tint.b;
            tint = {luminance, luminance, luminance, tint.a};
        }
        context.Renderer().FillRect(rect, tint, cornerRadius * DrawScale());
        return;
    }
    const platform::TextureInfo texture = Texture();
    if (!texture.Valid()) return;
    if (preserveAspect && texture.width > 0 && texture.height > 0) {
        // The smaller ratio fits both sides: a 200x100 texture in a 100x100 rectangle gets 0.5,
        // becomes 100x50 and is moved in by 25 vertically.
        const float fit = std::min(rect.w / static_cast<float>(texture.width), rect.h / static_cast<float>(texture.height));
        const float w = static_cast<float>(texture.width) * fit;
        const float h = static_cast<float>(texture.height) * fit;
        rect = {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
    }
    context.Renderer().DrawTexture(texture.id, rect, tint, greyscale);
}

}  // namespace engine::ui
