/*
 * Turns the game's draw calls into calls on the page's canvas, keeping the frame size, the wanted
 * orientation and the clip depth on this side. BeginFrame opens a frame at the size last taken by
 * FollowPage, so a changed canvas size counts only once FollowPage has run again. Colours cross as
 * integers from 0 to 255. Text layout comes back from the page as JSON, from which MeasureText
 * takes the size and LayOutText builds positioned lines.
 */
#include "WebRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <nlohmann/json.hpp>

extern "C" {
void tob_canvas_size(int* width, int* height);
void tob_begin_frame(int width, int height, int r, int g, int b, int a);
void tob_fill_rect(float x, float y, float w, float h, int r, int g, int b, int a, float radius);
void tob_set_flip(int horizontal, int vertical);
int tob_texture_id(const char* name, int* width, int* height);
void tob_draw_texture(int id, float x, float y, float w, float h, int r, int g, int b, int a, int greyscale);
void tob_push_clip(float x, float y, float w, float h);
void tob_pop_clip();
char* tob_lay_out_text(const char* text, float sizePx, int bold, int wrap, float maxWidth, float lineSpacing,
                       int breakWords, int script, int clusters);
void tob_draw_text(const char* text, float sizePx, int bold, int wrap, float lineSpacing, int breakWords, int script,
                   int alignH, int alignV, float x, float y, float w, float h, int r, int g, int b, int a);
int tob_save_screenshot(const char* name);
void tob_screen_wants(int landscape);
}

namespace platform::web {
namespace {

nlohmann::json LayOut(const std::string& utf8, const TextStyle& style, float maxWidth, bool clusters) {
    char* json = tob_lay_out_text(utf8.c_str(), style.sizePx, style.bold, style.wrap, maxWidth, style.lineSpacing,
                                  style.breakWords, static_cast<int>(style.script), clusters);
    // The false turns parse exceptions off: malformed text gives a discarded value, which is not
    // an object, so the empty layout is returned instead.
    nlohmann::json layout = nlohmann::json::parse(json, nullptr, false);
    std::free(json);
    return layout.is_object() ? layout : nlohmann::json{{"w", 0}, {"h", 0}, {"lh", 0}, {"lines", nlohmann::json::array()}};
}

// Clamped, then rounded to nearest by the added half: 0.5 gives 127.5 + 0.5, so 128, and 1.7 gives
// 255.
int Channel(float value) { return static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

WebRenderer::WebRenderer() { FollowPage(); }

// With portrait wanted, an 800 x 400 canvas gives a 400 x 800 frame.
void WebRenderer::FollowPage() {
    int w = 0, h = 0;
    tob_canvas_size(&w, &h);
    // Held the other way round than the game wants: keep the game's shape (the cover hides it).
    if ((w > h) != wantsLandscape_ && w != h) std::swap(w, h);
    width_ = w;
    height_ = h;
}

void WebRenderer::Resize(int width, int height) {
    // Only the shape of the request counts; the size comes from the page. The flag must be set
    // before FollowPage, which reads it.
    wantsLandscape_ = width > height;
    tob_screen_wants(wantsLandscape_);
    FollowPage();
}

// Clips still open from the previous frame are popped first, so the new frame starts with none of
// them in force.
void WebRenderer::BeginFrame(Color clear) {
    while (clipDepth_ > 0) PopClip();
    tob_begin_frame(width_, height_, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
}

TextureInfo WebRenderer::LoadTexture(const std::string& name) {
    int w = 0, h = 0;
    const int id = tob_texture_id(name.c_str(), &w, &h);
    return {id, w, h};
}

void WebRenderer::FillRect(const RectF& rect, Color color, float cornerRadiusPx) {
    if (color.a <= 0.0f) return;
    tob_fill_rect(rect.x, rect.y, rect.w, rect.h, Channel(color.r), Channel(color.g), Channel(color.b),
                  Channel(color.a), cornerRadiusPx);
}

void WebRenderer::DrawTexture(TextureId texture, const RectF& rect, Color tint, bool greyscale) {
    if (texture == 0) return;
    tob_draw_texture(texture, rect.x, rect.y, rect.w, rect.h, Channel(tint.r), Channel(tint.g), Channel(tint.b),
                     Channel(tint.a), greyscale);
}

Vec2 WebRenderer::MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) {
    if (utf8.empty()) return {0.0f, 0.0f};
    const nlohmann::json layout = LayOut(utf8, style, maxWidth, false);
    return {layout.value("w", 0.0f), layout.value("h", 0.0f)};
}

// Alignment is left to the page here, while LayOutText works it out itself; the two must agree for
// the line boxes to lie over the drawn text.
void WebRenderer::DrawText(const std::string& utf8, const TextStyle& style, const RectF& box, Color color) {
    if (utf8.empty() || color.a <= 0.0f) return;
    const Color shown = color;
    tob_draw_text(utf8.c_str(), style.sizePx, style.bold, style.wrap, style.lineSpacing, style.breakWords,
                  static_cast<int>(style.script), static_cast<int>(style.alignH), static_cast<int>(style.alignV), box.x,
                  box.y, box.w, box.h, Channel(shown.r), Channel(shown.g), Channel(shown.b), Channel(shown.a));
}

std::vector<TextLineBox> WebRenderer::LayOutText(const std::string& utf8, const TextStyle& style, const RectF& box) {
    std::vector<TextLineBox> lines;
    if (utf8.empty()) return lines;
    const nlohmann::json layout = LayOut(utf8, style, box.w, true);
    const float height = layout.value("h", 0.0f);
    const float lineHeight = layout.value("lh", 0.0f);
    const float alignY = style.alignV == TextAlignV::Top ? 0.0f : style.alignV == TextAlignV::Middle ? 0.5f : 1.0f;
    const float alignX = style.alignH == TextAlignH::Left ? 0.0f : style.alignH == TextAlignH::Center ? 0.5f : 1.0f;
    // Text taller than the box gives a negative gap: height 60 in a box of 40 starts 10 above the
    // box when centred, 20 when bottom-aligned.
    const float top = box.y + (box.h - height) * alignY;
    float y = top;
    for (const auto& l : layout["lines"]) {
        TextLineBox line;
        line.byteBegin = l.value("b", size_t{0});
        line.byteEnd = l.value("e", size_t{0});
        const float width = l.value("w", 0.0f);
        // Each line is aligned by its own width: box.x 10, box.w 100, width 60 and centring give
        // left 30.
        const float left = box.x + (box.w - width) * alignX;
        line.rect = {left, y, width, lineHeight};
        line.rightToLeft = l.value("rtl", false);
        for (const auto& c : l["c"]) {
            // The third number is an offset from the line's left edge, so left is added to match
            // the coordinates of the line's rect.
            line.clusters.push_back({c[0].get<size_t>(), c[1].get<size_t>(), left + c[2].get<float>(), c[3].get<float>()});
        }
        lines.push_back(std::move(line));
        y += lineHeight;
    }
    return lines;
}

void WebRenderer::SetContentFlip(bool horizontal, bool vertical) { tob_set_flip(horizontal, vertical); }

void WebRenderer::PushClip(const RectF& rect) {
    ++clipDepth_;
    tob_push_clip(rect.x, rect.y, rect.w, rect.h);
}

void WebRenderer::PopClip() {
    // A pop with nothing pushed is ignored, so the depth stays at zero or above and the page gets
    // no unmatched pop.
    if (clipDepth_ == 0) return;
    --clipDepth_;
    tob_pop_clip();
}

bool WebRenderer::SaveScreenshot(const std::string& name) { return tob_save_screenshot(name.c_str()) != 0; }

}  // namespace platform::web
