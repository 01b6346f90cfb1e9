#pragma once
// A fixed text of a screen that fetches its content by key each time it is shown.

#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace game::language {

class LocalizedLabel : public engine::Component {
public:
    enum class Style { None = 0, UpperCase = 1, LowerCase = 2 };

    /// Real time between showing and fetching the text.
    static constexpr float SHOW_DELAY_SECONDS = 0.02f;

    std::string idString;
    /// The text display written to; the one on the same node when not set.
    engine::ui::Text* text = nullptr;
    Style style = Style::None;

    /// Fetches and shows the text; an empty result keeps what the display showed before.
    void SetText();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine DelayedSetText();
    engine::RoutineId pending_ = 0;
};

}  // namespace game::language
