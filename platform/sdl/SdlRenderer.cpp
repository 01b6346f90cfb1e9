#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/sdl/SdlLog.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {
namespace {

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

int Round(float value) { return static_cast<int>(std::lround(value)); }

/// Rounds the edges rather than position and size, so rectangles that touch share an edge exactly.
SDL_Rect PixelRect(const RectF& rect) {
    const int x0 = Round(rect.x), y0 = Round(rect.y);
    return {x0, y0, std::max(0, Round(rect.x + rect.w) - x0), std::max(0, Round(rect.y + rect.h) - y0)};
}

bool EndsWith(const std::string& text, const char* suffix) {
    const std::string tail(suffix);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

/// Loads a PNG, or an SVG rasterised at twice its natural size so it stays crisp when scaled up.
/// Reports the natural size; the surface is ARGB8888.
SDL_Surface* LoadImageSurface(const std::string& path, int& naturalWidth, int& naturalHeight) {
    SDL_Surface* loaded = nullptr;
    if (EndsWith(path, ".svg")) {
        SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "rb");
        if (probe == nullptr) return nullptr;
        SDL_Surface* natural = IMG_LoadSVG_RW(probe);
        SDL_RWclose(probe);
        if (natural == nullptr) return nullptr;
        naturalWidth = natural->w;
        naturalHeight = natural->h;
#if SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
        SDL_FreeSurface(natural);
        SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
        if (source == nullptr) return nullptr;
        loaded = IMG_LoadSizedSVG_RW(source, naturalWidth * 2, naturalHeight * 2);
        SDL_RWclose(source);
#else
        loaded = natural;
#endif
    } else {
        loaded = IMG_Load(path.c_str());
        if (loaded != nullptr) {
            naturalWidth = loaded->w;
            naturalHeight = loaded->h;
        }
    }
    if (loaded == nullptr) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Window* window, const std::string& assetDir, ILog* log) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer != nullptr && !SDL_RenderTargetSupported(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (renderer == nullptr) {
        WriteLog(log, LogLevel::Warning, std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        WriteLog(log, LogLevel::Error, std::string("no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> result(new SdlRenderer(renderer, window, nullptr, assetDir, log));
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (!result->FitWindow(width, height)) SDL_GetRendererOutputSize(renderer, &width, &height);
    if (!result->MakeFrameTargets(width, height)) return nullptr;
    return result;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height, const std::string& assetDir,
                                                          ILog* log) {
    // The software renderer needs a surface to be bound to, but every frame is drawn into target
    // textures, so that Resize can replace the frame buffers without invalidating loaded textures
    // (a software renderer cannot be moved to a new surface). A 1x1 surface is enough.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        WriteLog(log, LogLevel::Error, std::string("offscreen surface failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        WriteLog(log, LogLevel::Error, std::string("software renderer failed: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> result(new SdlRenderer(renderer, nullptr, surface, assetDir, log));
    if (!result->MakeFrameTargets(width, height)) return nullptr;
    return result;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, const std::string& assetDir,
                         ILog* log)
    : renderer_(renderer),
      window_(window),
      surface_(surface),
      assetDir_(assetDir),
      log_(log),
      text_(std::make_unique<SdlText>((std::filesystem::path(assetDir) / "fonts").string(), renderer, log)) {}

SdlRenderer::~SdlRenderer() {
    text_.reset();  // its textures belong to the renderer
    for (auto& [id, texture] : textures_) {
        if (texture.texture != nullptr) SDL_DestroyTexture(texture.texture);
        if (texture.greyscale != nullptr) SDL_DestroyTexture(texture.greyscale);
    }
    for (auto& [radius, texture] : corners_) SDL_DestroyTexture(texture);
    if (scratch_ != nullptr) SDL_DestroyTexture(scratch_);
    if (drawing_ != nullptr) SDL_DestroyTexture(drawing_);
    if (finished_ != nullptr) SDL_DestroyTexture(finished_);
    SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    // No IMG_Init/IMG_Quit: SDL_image starts its loaders on first use, and IMG_Quit is not counted,
    // so one renderer going away would stop them for every other.
}

bool SdlRenderer::MakeFrameTargets(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    SDL_Texture* drawing =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_Texture* finished =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (drawing == nullptr || finished == nullptr) {
        WriteLog(log_, LogLevel::Error, std::string("frame buffer of ") + std::to_string(width) + "x" +
                                            std::to_string(height) + " failed: " + SDL_GetError());
        if (drawing != nullptr) SDL_DestroyTexture(drawing);
        if (finished != nullptr) SDL_DestroyTexture(finished);
        return false;
    }
    if (inFrame_) SDL_SetRenderTarget(renderer_, nullptr);
    if (drawing_ != nullptr) SDL_DestroyTexture(drawing_);
    if (finished_ != nullptr) SDL_DestroyTexture(finished_);
    drawing_ = drawing;
    finished_ = finished;
    for (SDL_Texture* texture : {drawing_, finished_}) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        // A frame copied pixel for pixel is the same either way; one scaled into a window smaller
        // than the game (see FitWindow) needs filtering.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    width_ = width;
    height_ = height;
    hasFinishedFrame_ = false;
    if (inFrame_) {
        SDL_SetRenderTarget(renderer_, drawing_);
        ApplyClip();
    }
    return true;
}

void SdlRenderer::Resize(int width, int height) {
    if (width == width_ && height == height_) return;
    if (window_ != nullptr) FitWindow(width, height);
    MakeFrameTargets(width, height);
}

bool SdlRenderer::FitWindow(int width, int height) {
    const WindowPlacement placed = SdlWindow::FitToDisplay(window_, width, height);
    const bool scaled = placed.width != width || placed.height != height;
    // The logical size belongs to the window's own target: a frame texture bound now would take it.
    if (inFrame_) SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetLogicalSize(renderer_, scaled ? width : 0, scaled ? height : 0);
    if (inFrame_) {
        SDL_SetRenderTarget(renderer_, drawing_);
        ApplyClip();
    }
    return scaled;
}

void SdlRenderer::BeginFrame(Color clear) {
    if (window_ != nullptr) {
        // The player may have resized the window; the frame follows the drawable, unless it is kept
        // at its size and scaled into a window too small for it.
        int width = 0, height = 0;
        SDL_RenderGetLogicalSize(renderer_, &width, &height);
        if (width <= 0 || height <= 0) SDL_GetRendererOutputSize(renderer_, &width, &height);
        if (width > 0 && height > 0 && (width != width_ || height != height_)) MakeFrameTargets(width, height);
    }
    inFrame_ = true;
    clipStack_.clear();
    flip_ = SDL_FLIP_NONE;
    SDL_SetRenderTarget(renderer_, drawing_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    clipStack_.clear();
    SDL_SetRenderTarget(renderer_, nullptr);
    if (window_ != nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, drawing_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }
    std::swap(drawing_, finished_);
    hasFinishedFrame_ = true;
    text_->EndFrame();
}

TextureInfo SdlRenderer::LoadTexture(const std::string& name) {
    if (auto found = byName_.find(name); found != byName_.end()) return found->second;
    std::vector<std::string> candidates;
    const std::filesystem::path base = std::filesystem::path(assetDir_) / name;
    if (EndsWith(name, ".png") || EndsWith(name, ".svg")) {
        candidates.push_back(base.string());
    } else {
        candidates.push_back(base.string() + ".png");
        candidates.push_back(base.string() + ".svg");
    }
    TextureInfo info;
    for (const std::string& path : candidates) {
        std::error_code error;
        if (!std::filesystem::exists(path, error)) continue;
        int width = 0, height = 0;
        SDL_Surface* surface = LoadImageSurface(path, width, height);
        if (surface == nullptr) {
            WriteLog(log_, LogLevel::Warning, "image could not load: " + path + ": " + IMG_GetError());
            continue;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (texture == nullptr) {
            WriteLog(log_, LogLevel::Warning, "texture failed: " + path + ": " + SDL_GetError());
            continue;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        info = {nextId_++, width, height};
        textures_[info.id] = {texture, nullptr, path, width, height};
        break;
    }
    if (!info.Valid()) WriteLog(log_, LogLevel::Warning, "image not found: " + name);
    byName_[name] = info;  // a miss is remembered too, so it is looked for and logged once
    return info;
}

SDL_Texture* SdlRenderer::Greyscale(Texture& texture) {
    if (texture.greyscale != nullptr) return texture.greyscale;
    int width = 0, height = 0;
    SDL_Surface* surface = LoadImageSurface(texture.path, width, height);
    if (surface == nullptr) return texture.texture;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 pixel = row[x];
            const Uint32 r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            // Rec. 601 luma weights in fixed point (299, 587, 114 per thousand).
            const Uint32 luma = (r * 299 + g * 587 + b * 114 + 500) / 1000;
            row[x] = (pixel & 0xFF000000u) | (luma << 16) | (luma << 8) | luma;
        }
    }
    SDL_UnlockSurface(surface);
    texture.greyscale = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture.greyscale == nullptr) return texture.texture;
    SDL_SetTextureBlendMode(texture.greyscale, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.greyscale, SDL_ScaleModeLinear);
    return texture.greyscale;
}

SDL_Texture* SdlRenderer::CornerTexture(int radiusPx) {
    if (auto found = corners_.find(radiusPx); found != corners_.end()) return found->second;
    if (corners_.size() >= 64) {
        for (auto& [radius, texture] : corners_) SDL_DestroyTexture(texture);
        corners_.clear();
    }
    // A white disc whose edge pixels hold their covered fraction as alpha (4x4 samples per pixel);
    // its four quadrants are the corners of every rounded rectangle of this radius.
    const int size = radiusPx * 2;
    SDL_Surface* disc = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (disc == nullptr) return nullptr;
    const float radius = static_cast<float>(radiusPx);
    SDL_LockSurface(disc);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(disc->pixels) + y * disc->pitch);
        for (int x = 0; x < size; ++x) {
            int covered = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const float dx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f - radius;
                    const float dy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f - radius;
                    if (dx * dx + dy * dy <= radius * radius) ++covered;
                }
            }
            const Uint32 alpha = static_cast<Uint32>(covered * 255 / 16);
            row[x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(disc);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, disc);
    SDL_FreeSurface(disc);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    corners_[radiusPx] = texture;
    return texture;
}

void SdlRenderer::FillRect(const RectF& rect, Color color, float cornerRadiusPx) {
    if (color.a <= 0.0f) return;
    const SDL_Rect box = PixelRect(rect);
    if (box.w <= 0 || box.h <= 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    const int radius = std::min({Round(cornerRadiusPx), box.w / 2, box.h / 2});
    SDL_Texture* corner = radius > 0 ? CornerTexture(radius) : nullptr;
    if (corner == nullptr) {
        SDL_RenderFillRect(renderer_, &box);
        return;
    }
    SDL_SetTextureColorMod(corner, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(corner, Channel(color.a));
    const int r = radius;
    const int right = box.x + box.w - r;
    const int bottom = box.y + box.h - r;
    // Seven pieces that do not overlap, so a translucent colour blends evenly.
    const SDL_Rect sources[4] = {{0, 0, r, r}, {r, 0, r, r}, {0, r, r, r}, {r, r, r, r}};
    const SDL_Rect targets[4] = {{box.x, box.y, r, r}, {right, box.y, r, r}, {box.x, bottom, r, r}, {right, bottom, r, r}};
    for (int i = 0; i < 4; ++i) SDL_RenderCopy(renderer_, corner, &sources[i], &targets[i]);
    const SDL_Rect bands[3] = {{box.x + r, box.y, box.w - 2 * r, r},
                               {box.x, box.y + r, box.w, box.h - 2 * r},
                               {box.x + r, bottom, box.w - 2 * r, r}};
    for (const SDL_Rect& band : bands) {
        if (band.w > 0 && band.h > 0) SDL_RenderFillRect(renderer_, &band);
    }
}

void SdlRenderer::DrawTexture(TextureId id, const RectF& rect, Color tint, bool greyscale) {
    auto found = textures_.find(id);
    if (found == textures_.end() || tint.a <= 0.0f) return;
    SDL_Texture* texture = greyscale ? Greyscale(found->second) : found->second.texture;
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(tint.a));
    const SDL_FRect target{rect.x, rect.y, rect.w, rect.h};
    if (flip_ == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &target);
    } else {
        SDL_RenderCopyExF(renderer_, texture, nullptr, &target, 0.0, nullptr, flip_);
    }
}

void SdlRenderer::SetContentFlip(bool horizontal, bool vertical) {
    flip_ = static_cast<SDL_RendererFlip>((horizontal ? SDL_FLIP_HORIZONTAL : 0) | (vertical ? SDL_FLIP_VERTICAL : 0));
}

SDL_Texture* SdlRenderer::Scratch(int width, int height) {
    if (scratch_ != nullptr && scratchWidth_ >= width && scratchHeight_ >= height) return scratch_;
    if (scratch_ != nullptr) SDL_DestroyTexture(scratch_);
    scratchWidth_ = std::max(width, scratchWidth_);
    scratchHeight_ = std::max(height, scratchHeight_);
    scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, scratchWidth_,
                                 scratchHeight_);
    if (scratch_ == nullptr) {
        WriteLog(log_, LogLevel::Warning, std::string("mirror buffer failed: ") + SDL_GetError());
        scratchWidth_ = scratchHeight_ = 0;
        return nullptr;
    }
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(scratch_, SDL_ScaleModeNearest);
    return scratch_;
}

void SdlRenderer::DrawMirroredText(const std::string& utf8, const TextStyle& style, const RectF& box, Color color) {
    // Text is rasterised upright. So: copy what lies under the box into a scratch buffer, mirrored;
    // draw the text upright over it; copy the buffer back mirrored. The background makes the round
    // trip unchanged, the text comes out mirrored about the box's centre, and it was blended onto
    // the real background, so its soft edges come out exactly as upright text's do.
    if (utf8.empty() || color.a <= 0.0f) return;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    // Glyphs may reach a little past their box (accents, a text too long to fit): keep a margin.
    const int margin = static_cast<int>(std::ceil(style.sizePx * 0.5f));
    SDL_Rect region = PixelRect(box);
    region = {region.x - margin, region.y - margin, region.w + 2 * margin, region.h + 2 * margin};
    const SDL_Rect output{0, 0, width_, height_};
    SDL_Rect shown{};
    if (target == nullptr || region.w <= 0 || region.h <= 0 || !SDL_IntersectRect(&region, &output, &shown)) return;
    SDL_Texture* scratch = Scratch(region.w, region.h);
    if (scratch == nullptr) return;
    // Where the visible part of the region lands in the scratch buffer once mirrored.
    SDL_Rect inScratch{shown.x - region.x, shown.y - region.y, shown.w, shown.h};
    if ((flip_ & SDL_FLIP_HORIZONTAL) != 0) inScratch.x = region.x + region.w - (shown.x + shown.w);
    if ((flip_ & SDL_FLIP_VERTICAL) != 0) inScratch.y = region.y + region.h - (shown.y + shown.h);
    SDL_SetRenderTarget(renderer_, scratch);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopyEx(renderer_, target, &shown, &inScratch, 0.0, nullptr, flip_);
    const RectF local{box.x - static_cast<float>(region.x), box.y - static_cast<float>(region.y), box.w, box.h};
    text_->Draw(utf8, style, local, color);
    SDL_SetRenderTarget(renderer_, target);
    ApplyClip();  // changing the target resets the clip
    SDL_RenderCopyEx(renderer_, scratch, &inScratch, &shown, 0.0, nullptr, flip_);
}

Vec2 SdlRenderer::MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) {
    return text_->Measure(utf8, style, maxWidth);
}

void SdlRenderer::DrawText(const std::string& utf8, const TextStyle& style, const RectF& box, Color color) {
    if (flip_ == SDL_FLIP_NONE) {
        text_->Draw(utf8, style, box, color);
    } else {
        DrawMirroredText(utf8, style, box, color);
    }
}

RectF SdlRenderer::TextBounds(const std::string& utf8, const TextStyle& style, const RectF& box) {
    return text_->Bounds(utf8, style, box);
}

std::vector<TextLineBox> SdlRenderer::LayOutText(const std::string& utf8, const TextStyle& style, const RectF& box) {
    return text_->LayOut(utf8, style, box);
}

void SdlRenderer::PushClip(const RectF& rect) {
    SDL_Rect clip = PixelRect(rect);
    const SDL_Rect outer = clipStack_.empty() ? SDL_Rect{0, 0, width_, height_} : clipStack_.back();
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&outer, &clip, &inside)) inside = {outer.x, outer.y, 0, 0};
    clipStack_.push_back(inside);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    if (clipStack_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // An empty rectangle (clips that do not overlap) still clips, to nothing.
    SDL_RenderSetClipRect(renderer_, &clipStack_.back());
}

SDL_Surface* SdlRenderer::ReadLastFrame() {
    if (!hasFinishedFrame_) return nullptr;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (frame == nullptr) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, finished_);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels, frame->pitch);
    SDL_SetRenderTarget(renderer_, previous);
    if (previous != nullptr) ApplyClip();  // changing the target resets the clip
    if (read != 0) {
        WriteLog(log_, LogLevel::Warning, std::string("reading the frame failed: ") + SDL_GetError());
        SDL_FreeSurface(frame);
        return nullptr;
    }
    return frame;
}

bool SdlRenderer::SaveScreenshot(const std::string& pngPath) {
    SDL_Surface* frame = ReadLastFrame();
    if (frame == nullptr) return false;
    // Written beside the target and renamed over it, so a failure leaves no half-written file.
    const std::string temporary = pngPath + ".part";
    bool saved = IMG_SavePNG(frame, temporary.c_str()) == 0;
    SDL_FreeSurface(frame);
    std::error_code error;
    if (saved) {
        std::filesystem::rename(temporary, pngPath, error);
        saved = !error;
    }
    if (!saved) {
        WriteLog(log_, LogLevel::Warning, "screenshot not written: " + pngPath);
        std::filesystem::remove(temporary, error);
    }
    return saved;
}

}  // namespace platform::sdl
