#pragma once
// One icon or colour choice on the look page of the custom deck editor.

#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Image;
}

namespace game::widgets {
class JustButton;
}

namespace game::home {

class CreatePanel;

class ButtonCreate : public engine::Component {
public:
    widgets::JustButton* btnClick = nullptr;
    engine::ui::Image* imgButton = nullptr;  ///< shows the colour of a colour button
    engine::ui::Image* imgIcon = nullptr;    ///< shows the icon of an icon button
    engine::ui::Image* imgSelected = nullptr;
    CreatePanel* createPanel = nullptr;
    bool isColorButton = false;
    int buttonIndex = 0;

    /// A fresh, hidden, detached choice button ("listButtonColor" or "listButtonIcon") of panel.
    static std::unique_ptr<engine::Node> MakeNode(CreatePanel* panel, bool isColor);

    /// Shows spFill (a colour button on imgButton, an icon button on imgIcon at its own size) and
    /// marks the button selected when index is the editor's current choice of its kind.
    void SetInfo(int index, const std::string& spFill, bool isColor);
    /// Shows the selection mark; a selected button ignores taps.
    void SetSelected(bool selected);
    /// Makes this button's index the editor's choice of its kind and refreshes the preview.
    void ChangeCard();

protected:
    void Awake() override;
};

}  // namespace game::home
