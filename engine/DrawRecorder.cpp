#include "engine/DrawRecorder.h"

namespace engine {

bool SameStyle(const platform::TextStyle& a, const platform::TextStyle& b) {
    return a.sizePx == b.sizePx && a.bold == b.bold && a.wrap == b.wrap && a.alignH == b.alignH &&
           a.alignV == b.alignV && a.script == b.script && a.lineSpacing == b.lineSpacing &&
           a.breakWords == b.breakWords && a.shadow == b.shadow;
}

bool DrawCommand::operator==(const DrawCommand& other) const {
    if (op != other.op || first != other.first || second != other.second) return false;
    switch (op) {
        case Op::FillRect: return rect == other.rect && color == other.color && cornerRadius == other.cornerRadius;
        case Op::Texture: return texture == other.texture && rect == other.rect && color == other.color;
        case Op::Text:
            return rect == other.rect && color == other.color && text == other.text && SameStyle(style, other.style);
        case Op::PushClip: return rect == other.rect;
        case Op::Flip:
        case Op::PopClip: return true;
    }
    return false;
}

bool DrawList::operator==(const DrawList& other) const {
    if (width != other.width || height != other.height || !(clear == other.clear) || count != other.count) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!(commands[i] == other.commands[i])) return false;
    }
    return true;
}

void DrawRecorder::Start(platform::IRenderer& target, platform::Color clear) {
    target_ = &target;
    list_.width = target.Width();
    list_.height = target.Height();
    list_.clear = clear;
    list_.count = 0;
}

DrawCommand& DrawRecorder::Add(DrawCommand::Op op) {
    if (list_.count == list_.commands.size()) list_.commands.emplace_back();
    DrawCommand& command = list_.commands[list_.count++];
    command.op = op;
    command.first = command.second = false;
    return command;
}

void DrawRecorder::FillRect(const platform::RectF& rect, platform::Color color, float cornerRadiusPx) {
    DrawCommand& c = Add(DrawCommand::Op::FillRect);
    c.rect = rect;
    c.color = color;
    c.cornerRadius = cornerRadiusPx;
}

void DrawRecorder::DrawTexture(platform::TextureId texture, const platform::RectF& rect, platform::Color tint,
                               bool greyscale) {
    DrawCommand& c = Add(DrawCommand::Op::Texture);
    c.texture = texture;
    c.rect = rect;
    c.color = tint;
    c.first = greyscale;
}

void DrawRecorder::DrawText(const std::string& utf8, const platform::TextStyle& style, const platform::RectF& box,
                            platform::Color color) {
    DrawCommand& c = Add(DrawCommand::Op::Text);
    c.text.assign(utf8);  // keeps the string's storage from earlier frames
    c.style = style;
    c.rect = box;
    c.color = color;
}

void DrawRecorder::SetContentFlip(bool horizontal, bool vertical) {
    DrawCommand& c = Add(DrawCommand::Op::Flip);
    c.first = horizontal;
    c.second = vertical;
}

void DrawRecorder::PushClip(const platform::RectF& rect) { Add(DrawCommand::Op::PushClip).rect = rect; }

void DrawRecorder::PopClip() { Add(DrawCommand::Op::PopClip); }

void DrawRecorder::Replay(const DrawList& list, platform::IRenderer& target) {
    target.BeginFrame(list.clear);
    for (size_t i = 0; i < list.count; ++i) {
        const DrawCommand& c = list.commands[i];
        switch (c.op) {
            case DrawCommand::Op::FillRect: target.FillRect(c.rect, c.color, c.cornerRadius); break;
            case DrawCommand::Op::Texture: target.DrawTexture(c.texture, c.rect, c.color, c.first); break;
            case DrawCommand::Op::Text: target.DrawText(c.text, c.style, c.rect, c.color); break;
            case DrawCommand::Op::Flip: target.SetContentFlip(c.first, c.second); break;
            case DrawCommand::Op::PushClip: target.PushClip(c.rect); break;
            case DrawCommand::Op::PopClip: target.PopClip(); break;
        }
    }
    target.EndFrame();
}

}  // namespace engine
