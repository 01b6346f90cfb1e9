#pragma once
// The language picker of the very first start: one row per interface language with a tick on the
// chosen one. Confirm stores the ticked language; close keeps the one in force. Either way the
// popup shrinks away and the how-to pages follow.

#include <cstdint>
#include <vector>

#include "game/content/LanguageTypes.h"
#include "engine/Component.h"

namespace game::widgets {
class JustButton;
}

namespace game::home {

class FirstLanguagePopup : public engine::Component {
public:
    static constexpr float LEG_SECONDS = 0.25f;

    /// Builds the hidden popup "firstLangPopup" (backdrop, card, eight rows, Confirm, close) under
    /// parent; the home screen shows it on the first start.
    static FirstLanguagePopup& Build(engine::Node& parent);

    widgets::JustButton* btnClose = nullptr;
    widgets::JustButton* btnChange = nullptr;
    /// One button per row; row i stands for the LANGUAGE_TXT value i + 1.
    std::vector<widgets::JustButton*> listButtonItem;
    /// The tick of each row, in the same order.
    std::vector<engine::Node*> listTick;
    /// The popup's languages; its length is the number of rows whose tick is set on start.
    std::vector<language::Language> listLangOrder;
    /// The body, grown when shown and shrunk away on closing.
    engine::Node* nCenter = nullptr;
    /// LANGUAGE_TXT value of the ticked row.
    int32_t currentSelected = language::ENGLISH;

    /// Confirm: stores the ticked language (labels redraw when it changed), then closes.
    void Change();
    /// Shrinks the body, then hides the popup and opens the how-to pages. Repeated taps while it
    /// shrinks are ignored.
    void Close();
    /// Ticks row index alone; nothing is stored.
    void Select(int index);
    /// Ticks the row of the current interface language.
    void RefreshSelection();

protected:
    void OnEnable() override;
    void Start() override;

private:
    bool closing_ = false;
};

}  // namespace game::home
