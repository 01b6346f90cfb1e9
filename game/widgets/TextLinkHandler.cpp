/*
 * Turns a tap into an opened web address. OnPointerClick passes the tap to FindIntersectingLink,
 * which tests it against the rectangles LinkRects builds for one link after another; the hit
 * link's address must pass IsWebAddress before it reaches the device. Rectangles are laid out anew
 * on each call and never stored, so changes to links or text count from the next tap.
 */
#include "TextLinkHandler.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Utf8.h"
#include "engine/ui/Text.h"

namespace game::widgets {

namespace {

platform::IRenderer* Renderer() { return engine::Engine::Exists() ? engine::Engine::Get().Services().renderer : nullptr; }

}  // namespace

void TextLinkHandler::Awake() {
    // A text assigned beforehand is kept. If none is found either, LinkRects returns no rectangles
    // and taps do nothing.
    if (!text) text = GetNode().GetComponent<engine::ui::Text>();
    if (text) text->raycastTarget = true;
}

bool TextLinkHandler::IsWebAddress(const std::string& address) {
    std::string lower;
    for (size_t i = 0; i < address.size() && i < 8; ++i) {
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(address[i]))));
    }
    size_t schemeLength = 0;
    if (lower.rfind("https://", 0) == 0) schemeLength = 8;
    else if (lower.rfind("http://", 0) == 0) schemeLength = 7;
    if (schemeLength == 0 || address.size() <= schemeLength) return false;
    const char hostStart = address[schemeLength];
    if (hostStart == '/' || hostStart == '?' || hostStart == '#') return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

std::vector<platform::RectF> TextLinkHandler::LinkRects(size_t index) {
    std::vector<platform::RectF> rects;
    platform::IRenderer* renderer = Renderer();
    if (!renderer || !text || index >= links.size()) return rects;
    const std::string& shown = text->DisplayedText();
    if (shown.empty()) return rects;

    // The link's characters as bytes of the text.
    const Link& link = links[index];
    // Both ends start at the text's size, so TO_END, which no character index reaches, means the
    // end of the text, and a begin past the end gives an empty range. In "aéb" a link 1..2 becomes
    // bytes 1..3, as é takes two bytes.
    size_t beginByte = shown.size(), endByte = shown.size();
    size_t character = 0;
    for (size_t i = 0; i < shown.size(); ++character) {
        if (character == link.begin) beginByte = i;
        if (character == link.end) endByte = i;
        i += engine::utf8::DecodeAt(shown, i).length;
    }
    if (endByte <= beginByte) return rects;

    // One rectangle per stretch of the link's characters that the renderer put side by side.
    for (const platform::TextLineBox& line : renderer->LayOutText(shown, text->DrawStyle(), text->GetNode().ScreenRect())) {
        bool open = false;
        for (const platform::TextClusterBox& cluster : line.clusters) {
            // Half-open ranges overlap here, so a cluster that belongs only partly to the link
            // counts as a whole.
            const bool inside = cluster.byteBegin < endByte && cluster.byteEnd > beginByte;
            if (inside && open) {
                platform::RectF& rect = rects.back();
                // Grows to the further right edge: x 10, width 5 joined by a cluster at 15, width
                // 8 gives width 13.
                rect.w = std::max(rect.x + rect.w, cluster.x + cluster.width) - rect.x;
            } else if (inside) {
                rects.push_back({cluster.x, line.rect.y, cluster.width, line.rect.h});
            }
            open = inside;
        }
    }
    return rects;
}

int TextLinkHandler::FindIntersectingLink(platform::Vec2 worldPosition) {
    // The tap counts y from the bottom, the rectangles from the top: at height 1920, y 1900
    // becomes 20.
    const platform::Vec2 screen{worldPosition.x, static_cast<float>(engine::Screen::Height()) - worldPosition.y};
    for (size_t i = 0; i < links.size(); ++i) {
        for (const platform::RectF& rect : LinkRects(i)) {
            if (screen.x >= rect.x && screen.x <= rect.x + rect.w && screen.y >= rect.y && screen.y <= rect.y + rect.h) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

void TextLinkHandler::OnPointerClick(const engine::PointerEventData& data) {
    const int index = FindIntersectingLink(data.position);
    if (index < 0) return;
    const std::string& address = links[static_cast<size_t>(index)].id;
    if (!IsWebAddress(address)) {
        engine::Log::Error("A text link that is not a web address was not opened: '" + address + "'");
        return;
    }
    // A hit needs rectangles, and those need the engine's renderer, so the engine exists by this
    // point.
    platform::IDevice* device = engine::Engine::Get().Services().device;
    if (!device || !device->OpenUrl(address)) engine::Log::Error("Could not open " + address);
}

}  // namespace game::widgets
