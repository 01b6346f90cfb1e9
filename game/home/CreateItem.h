#pragma once
// One word row of the custom deck editor's word page: the word and a button that removes it.

#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace game::widgets {
class JustButton;
}

namespace game::home {

class CreatePanel;

class CreateItem : public engine::Component {
public:
    engine::ui::Text* txtWord = nullptr;
    widgets::JustButton* btnRemove = nullptr;
    CreatePanel* panel = nullptr;
    /// The row's word; empty when created.
    std::string currentText;

    /// A fresh, hidden, detached row "listCreateItem" that belongs to panel (template and copies).
    static std::unique_ptr<engine::Node> MakeNode(CreatePanel* panel);

    /// Shows text and keeps it as the row's word.
    void SetInfo(const std::string& text);
    /// Asks the editor to remove this row's word.
    void Remove();

protected:
    void Awake() override;
};

}  // namespace game::home
