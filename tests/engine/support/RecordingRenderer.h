#pragma once
// A renderer for tests: a fixed-size surface that records what was drawn and measures text with a
// simple fixed advance, so layouts can be checked without fonts.

#include <string>
#include <vector>

#include "platform/IRenderer.h"

namespace testsupport {

class RecordingRenderer final : public platform::IRenderer {
public:
    struct DrawCall {
        enum class Kind { Rect, Texture, Text } kind;
        platform::RectF rect;
        platform::Color color;
        std::string text;
        bool greyscale = false;
        bool flipX = false;  ///< the content flip in force when it was drawn
        bool flipY = false;
        bool HalfTurned() const { return flipX && flipY; }
    };

    RecordingRenderer(int width, int height) : width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Resize(int width, int height) override {
        width_ = width;
        height_ = height;
    }
    void BeginFrame(platform::Color) override { calls.clear(); }
    void EndFrame() override { ++frames; }
    platform::TextureInfo LoadTexture(const std::string& name) override {
        if (name.empty() || name == "missing") return {};
        return {static_cast<platform::TextureId>(name.size()), 64, 32};
    }
    void FillRect(const platform::RectF& rect, platform::Color color, float) override {
        calls.push_back({DrawCall::Kind::Rect, rect, color, {}, false});
        Stamp();
    }
    void DrawTexture(platform::TextureId, const platform::RectF& rect, platform::Color tint, bool greyscale) override {
        calls.push_back({DrawCall::Kind::Texture, rect, tint, {}, greyscale});
        Stamp();
    }
    /// Every character (byte) advances half the font size; lines are 1.2 font sizes high.
    platform::Vec2 MeasureText(const std::string& utf8, const platform::TextStyle& style, float maxWidth) override {
        const float advance = style.sizePx * 0.5f;
        const float lineHeight = style.sizePx * 1.2f;
        float width = static_cast<float>(utf8.size()) * advance;
        int lines = 1;
        if (style.wrap && maxWidth > 0 && width > maxWidth) {
            lines = static_cast<int>(width / maxWidth) + 1;
            width = maxWidth;
        }
        return {width, lineHeight * static_cast<float>(lines)};
    }
    void DrawText(const std::string& utf8, const platform::TextStyle&, const platform::RectF& box,
                  platform::Color color) override {
        calls.push_back({DrawCall::Kind::Text, box, color, utf8, false});
        Stamp();
    }
    void SetContentFlip(bool horizontal, bool vertical) override {
        flipX_ = horizontal;
        flipY_ = vertical;
    }
    void PushClip(const platform::RectF& rect) override { clips.push_back(rect); }
    void PopClip() override {
        if (!clips.empty()) clips.pop_back();
    }
    bool SaveScreenshot(const std::string&) override { return false; }

    std::vector<DrawCall> calls;
    std::vector<platform::RectF> clips;
    int frames = 0;

private:
    void Stamp() {
        calls.back().flipX = flipX_;
        calls.back().flipY = flipY_;
    }

    bool flipX_ = false;
    bool flipY_ = false;
    int width_;
    int height_;
};

}  // namespace testsupport
