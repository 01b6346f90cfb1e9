#pragma once
// Records what a frame draws so the engine can tell whether it differs from the picture on screen.
// Drawing goes into a list; questions (text sizes, line layouts, textures, the output size) go to
// the real renderer at once. A list equal to the last presented one means nothing visible changed.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/IRenderer.h"

namespace engine {

/// One drawing call of a frame, with everything that decides its pixels.
struct DrawCommand {
    enum class Op : uint8_t { FillRect, Texture, Text, Flip, PushClip, PopClip };
    Op op = Op::FillRect;
    bool first = false;   ///< Texture: greyscale; Flip: horizontal
    bool second = false;  ///< Flip: vertical
    platform::TextureId texture = 0;
    float cornerRadius = 0.0f;
    platform::RectF rect;
    platform::Color color;
    platform::TextStyle style;
    std::string text;
    bool operator==(const DrawCommand& other) const;
};

/// A whole frame: its output size, clear colour and calls in order.
struct DrawList {
    int width = 0;
    int height = 0;
    platform::Color clear;
    std::vector<DrawCommand> commands;
    size_t count = 0;  ///< commands in use; the rest are kept for their storage
    bool operator==(const DrawList& other) const;
};

bool SameStyle(const platform::TextStyle& a, const platform::TextStyle& b);

class DrawRecorder final : public platform::IRenderer {
public:
    /// Starts a list of the target's output; the target must outlive the recording.
    void Start(platform::IRenderer& target, platform::Color clear);
    /// Draws the recorded list on the target, from BeginFrame to EndFrame.
    static void Replay(const DrawList& list, platform::IRenderer& target);
    DrawList& List() { return list_; }

    int Width() const override { return target_->Width(); }
    int Height() const override { return target_->Height(); }
    void Resize(int width, int height) override { target_->Resize(width, height); }
    void BeginFrame(platform::Color clear) override { list_.clear = clear; }
    void EndFrame() override {}
    platform::TextureInfo LoadTexture(const std::string& name) override { return target_->LoadTexture(name); }
    void FillRect(const platform::RectF& rect, platform::Color color, float cornerRadiusPx) override;
    void DrawTexture(platform::TextureId texture, const platform::RectF& rect, platform::Color tint,
                     bool greyscale) override;
    platform::Vec2 MeasureText(const std::string& utf8, const platform::TextStyle& style, float maxWidth) override {
        return target_->MeasureText(utf8, style, maxWidth);
    }
    void DrawText(const std::string& utf8, const platform::TextStyle& style, const platform::RectF& box,
                  platform::Color color) override;
    std::vector<platform::TextLineBox> LayOutText(const std::string& utf8, const platform::TextStyle& style,
                                                  const platform::RectF& box) override {
        return target_->LayOutText(utf8, style, box);
    }
    void SetContentFlip(bool horizontal, bool vertical) override;
    void PushClip(const platform::RectF& rect) override;
    void PopClip() override;
    bool SaveScreenshot(const std::string& pngPath) override { return target_->SaveScreenshot(pngPath); }
    bool WantsAnotherFrame() const override { return target_->WantsAnotherFrame(); }
    platform::RectF TextBounds(const std::string& utf8, const platform::TextStyle& style,
                               const platform::RectF& box) override {
        return target_->TextBounds(utf8, style, box);
    }

private:
    DrawCommand& Add(DrawCommand::Op op);

    platform::IRenderer* target_ = nullptr;
    DrawList list_;
};

}  // namespace engine
