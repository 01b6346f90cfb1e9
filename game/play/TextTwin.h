#pragma once
// Shows a text a second time for the player across the table: each layout pass its twin (a child of
// this node, which is turned half a turn) takes the source's text, visibility, scale and place.

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace game::play {

class TextTwin : public engine::Component {
public:
    TextTwin() { wantsLayout = true; }

    engine::ui::Text* source = nullptr;
    engine::ui::Text* twin = nullptr;
    /// Shown exactly while the source is, and otherwise left alone (may be null).
    engine::Node* companion = nullptr;

protected:
    void OnPreLayout() override;
};

}  // namespace game::play
