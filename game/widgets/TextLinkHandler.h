#pragma once
// Opens the web link under a tap on a text. Our texts carry no link markup, so the links are given
// beside the text: a range of characters, or the whole text, and the address it opens.
//
// The hit test asks the renderer for the lines it draws (their characters and where each one lies
// on screen) and finds the link whose characters lie under the tap, so a tap always meets the link
// that is drawn there, whatever the wrapping, the no-break rules or the direction of the text.
// Every canvas of the engine is drawn straight onto the screen, so no camera takes part: the tap's
// screen position is compared with the laid-out characters directly.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/PointerEvents.h"

namespace engine::ui {
class Text;
}

namespace game::widgets {

class TextLinkHandler : public engine::Component, public engine::IPointerClickHandler {
public:
    /// End of a link that runs to the end of the text.
    static constexpr size_t TO_END = static_cast<size_t>(-1);

    struct Link {
        /// First character (Unicode code point, counted from 0) of the link.
        size_t begin = 0;
        /// One past its last character; TO_END for the rest of the text (begin 0: the whole text).
        size_t end = TO_END;
        /// The address the link opens (http or https only).
        std::string id;
    };

    /// The text served; the one on the same node when not set. It is made a tap target.
    engine::ui::Text* text = nullptr;
    std::vector<Link> links;

    /// Index of the first link whose characters lie under a world position (pixels, bottom-left
    /// origin), or -1.
    int FindIntersectingLink(platform::Vec2 worldPosition);
    /// Screen rectangles (top-left origin) covered by link index, one per line it spans.
    std::vector<platform::RectF> LinkRects(size_t index);
    /// True for an http or https address without spaces or control characters.
    static bool IsWebAddress(const std::string& address);

    /// Opens the tapped link's address in the device's browser; a tap beside all links does nothing.
    void OnPointerClick(const engine::PointerEventData& data) override;

protected:
    void Awake() override;

};

}  // namespace game::widgets
