#pragma once
// Draws on the page's 2D canvas: the browser rasterises the packaged images and shapes text
// itself (Arabic joins, right-to-left runs, CJK from the phone's own fonts).

#include <string>
#include <vector>

#include "platform/IRenderer.h"

namespace platform::web {

class WebRenderer final : public IRenderer {
public:
    WebRenderer();

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    /// The game asks for a shape (portrait or landscape); the page's own size decides the pixels.
    /// A shape the phone is not held in is drawn under the "turn your phone" cover.
    void Resize(int width, int height) override;
    /// Follows the page's size; called once a frame before the engine's frame.
    void FollowPage();

    void BeginFrame(Color clear) override;
    void EndFrame() override {}
    TextureInfo LoadTexture(const std::string& name) override;
    void FillRect(const RectF& rect, Color color, float cornerRadiusPx) override;
    void DrawTexture(TextureId texture, const RectF& rect, Color tint, bool greyscale) override;
    Vec2 MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) override;
    void DrawText(const std::string& utf8, const TextStyle& style, const RectF& box, Color color) override;
    std::vector<TextLineBox> LayOutText(const std::string& utf8, const TextStyle& style, const RectF& box) override;
    void SetContentFlip(bool horizontal, bool vertical) override;
    void PushClip(const RectF& rect) override;
    void PopClip() override;
    /// Keeps the canvas as a PNG in the page (window.tobrelinScreenshots[name]) for the tests.
    bool SaveScreenshot(const std::string& name) override;

    bool WantsLandscape() const { return wantsLandscape_; }

private:
    int width_ = 0;
    int height_ = 0;
    bool wantsLandscape_ = false;
    int clipDepth_ = 0;
};

}  // namespace platform::web
