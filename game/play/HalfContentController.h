#pragma once
// One player's half of the duo screen: the hint, three answer buttons and the result flash.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace game::widgets {
class JustButton;
}

namespace game::play {

class HalfContentController : public engine::Component {
public:
    static constexpr const char* greenCode = "#ADC57B";
    static constexpr const char* redCode = "#EC6961";
    /// How long the result flash stays up.
    static constexpr float STATUS_SECONDS = 0.75f;
    /// Opacity of the options not picked while the half waits for the other player.
    static constexpr float LOCKED_ALPHA = 0.45f;

    /// 1 for the left half, 2 for the right one.
    int playerID = 1;
    engine::ui::Text* txtTitle = nullptr;
    std::vector<widgets::JustButton*> listButton;
    std::vector<engine::ui::Text*> listText;  ///< the caption of each button, in the same order
    std::string spNormal;
    std::string spSelect;
    engine::ui::Image* imgStatus = nullptr;
    engine::ui::Text* txtStatus = nullptr;
    /// The flash's tick or cross (may be absent), with its two pictures.
    engine::ui::Image* imgStatusIcon = nullptr;
    std::string spStatusCorrect;
    std::string spStatusIncorrect;

    /// Binds button i to Answer(i); once, however often it is called.
    void BindButtons();
    /// Shuffles listOptions in place (the caller's list changes), shows title and the options.
    void UpdateContent(const std::string& title, std::vector<std::string>& listOptions);
    /// The player pressed button index: marks it, locks the half and reports the answer.
    void Answer(int index);
    /// Flashes the result (green when correct) and hides it STATUS_SECONDS later.
    void ShowStatus(bool correct, const std::string& text);
    /// Every button open again with its normal image.
    void RefreshButton();

private:
    void SetLocked(bool locked, int picked);

    bool bound_ = false;
};

}  // namespace game::play
