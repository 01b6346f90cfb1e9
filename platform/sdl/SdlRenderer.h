#pragma once
// IRenderer over SDL_Renderer, on a window or on an offscreen software surface.

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ILog.h"
#include "platform/IRenderer.h"
#include "platform/sdl/SdlText.h"

namespace platform::sdl {

/// Draws every frame into a target texture and keeps the last finished one, so a screenshot taken
/// between frames (or in the middle of the next) reads exactly what was shown.
class SdlRenderer : public IRenderer {
public:
    /// Accelerated with vsync, falling back to software; nullptr when neither works. The window must
    /// outlive the renderer. Images come from assetDir, fonts from assetDir/fonts.
    static std::unique_ptr<SdlRenderer> Create(SDL_Window* window, const std::string& assetDir, ILog* log = nullptr);
    /// A software renderer on a surface of its own; needs no display and no SDL_Init.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height, const std::string& assetDir,
                                                        ILog* log = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    /// New frame buffers of the size (loaded textures stay valid; the last frame is gone until the
    /// next EndFrame). On a window it also sets the window size.
    void Resize(int width, int height) override;

    void BeginFrame(Color clear) override;
    void EndFrame() override;

    TextureInfo LoadTexture(const std::string& name) override;
    void FillRect(const RectF& rect, Color color, float cornerRadiusPx) override;
    void DrawTexture(TextureId texture, const RectF& rect, Color tint, bool greyscale) override;

    Vec2 MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) override;
    void DrawText(const std::string& utf8, const TextStyle& style, const RectF& box, Color color) override;
    std::vector<TextLineBox> LayOutText(const std::string& utf8, const TextStyle& style, const RectF& box) override;

    void SetContentFlip(bool horizontal, bool vertical) override;

    void PushClip(const RectF& rect) override;
    void PopClip() override;

    bool SaveScreenshot(const std::string& pngPath) override;
    RectF TextBounds(const std::string& utf8, const TextStyle& style, const RectF& box) override;

    SdlText& Text() { return *text_; }
    SDL_Renderer* Handle() { return renderer_; }
    /// Copy of the last finished frame (ARGB8888), or nullptr before the first EndFrame. Caller frees it.
    SDL_Surface* ReadLastFrame();

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        SDL_Texture* greyscale = nullptr;  ///< made on first greyscale draw
        std::string path;                  ///< reloaded once to make the greyscale copy
        int width = 0;
        int height = 0;
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, const std::string& assetDir,
                ILog* log);
    bool MakeFrameTargets(int width, int height);
    /// Places the window for a frame of width x height (SdlWindow::FitToDisplay). When the window
    /// has to be smaller, the frame keeps its size and is scaled into the window (its logical size),
    /// so the game lays out the same on any desktop. Returns true when the frame is scaled.
    bool FitWindow(int width, int height);
    void ApplyClip();
    SDL_Texture* Greyscale(Texture& texture);
    SDL_Texture* CornerTexture(int radiusPx);
    /// A target texture at least width x height, kept for the next mirrored text.
    SDL_Texture* Scratch(int width, int height);
    void DrawMirroredText(const std::string& utf8, const TextStyle& style, const RectF& box, Color color);

    SDL_Renderer* renderer_;
    SDL_Window* window_;     ///< null offscreen
    SDL_Surface* surface_;   ///< offscreen: what the software renderer is bound to
    std::string assetDir_;
    ILog* log_;
    std::unique_ptr<SdlText> text_;
    SDL_Texture* drawing_ = nullptr;   ///< the frame being drawn
    SDL_Texture* finished_ = nullptr;  ///< the last frame that EndFrame completed
    bool hasFinishedFrame_ = false;
    bool inFrame_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<SDL_Rect> clipStack_;
    std::unordered_map<std::string, TextureInfo> byName_;
    std::unordered_map<TextureId, Texture> textures_;
    TextureId nextId_ = 1;
    std::map<int, SDL_Texture*> corners_;
    SDL_RendererFlip flip_ = SDL_FLIP_NONE;
    SDL_Texture* scratch_ = nullptr;
    int scratchWidth_ = 0;
    int scratchHeight_ = 0;
};

}  // namespace platform::sdl
